#pragma once
// A theme's life cycle as values, one for the window and the command line: a map read from
// its file, a theme created for a map or a phone model, a container opened with the map its
// model names, and the bytes a save writes. The window only installs what comes back (with
// its undo and view); `ssftool` prints it.
#include <filesystem>
#include <optional>

#include "base/FileIO.h"
#include "theme/Refusal.h"
#include "theme/Theme.h"

namespace ssf {

inline constexpr const char* kNoMapStatus = "Не найден файл карты темы. Дальнейшая работа невозможна.";
inline constexpr const char* kBadThemeMessage = "Некорректный файл темы!\r\nЗагрузка невозможна.";
inline constexpr const char* kSaveRefusedMessage = "Сохранение темы невозможно, пока не прикреплены все файлы!";
// A structure failure names the file before what is wrong with it.
std::string ThemeFileError(const std::filesystem::path& file, const std::string& what);

// A map read from its file, sound or with errors.
struct LoadedMap {
  std::filesystem::path path;
  ParsedThemeMap parsed;

  bool Sound() const { return parsed.errors.empty(); }
  // The map error report, as the window shows it and the command line prints it.
  Refusal ErrorReport() const;
};

// Reads a map file, inheriting what `inherited` holds. A map that cannot be read, or a
// "/GROUP" with no open group, throws SsfError.
LoadedMap LoadMapFile(const std::filesystem::path& map_file, const MapInheritance& inherited = {});

// What an open or a create gives: the map that was read (none when no map names the model),
// the theme when the map is sound and the container fits it, else why not.
struct ThemeOutcome {
  std::optional<LoadedMap> map;
  std::optional<Theme> theme;
  std::optional<Refusal> refusal;
  // How the opened file was when it was read (an open only).
  std::optional<FileStamp> stamp;
};

// Opens a container: reads it, finds the map its model names in `maps_dir`, reads that map
// inheriting `inherited`, and reads the container against it. Refused with kNoMap (the text
// says why no map opens it), kMapErrors (the map's report), kBadTheme (kBadThemeMessage, the
// fault in `details`) or kDamaged (cut short of what its header declares; the text names the
// file and the region). A file that cannot be read throws SsfError.
ThemeOutcome OpenThemeContainer(const std::filesystem::path& file, const std::filesystem::path& maps_dir,
                                const MapInheritance& inherited = {});

// A new theme for the map in `map_file`, inheriting `inherited`; refused with kMapErrors.
ThemeOutcome CreateThemeForMap(const std::filesystem::path& map_file, const MapInheritance& inherited = {});

// The map found in the maps folder for a container's model (its header must be whole), or nothing.
std::optional<std::filesystem::path> FindMapForTheme(ByteSpan bytes, const std::filesystem::path& maps_dir);

// A theme with its map, for callers that keep nothing between maps (the command line).
struct OpenedTheme {
  ThemeMap map;
  std::filesystem::path map_path;
  Theme theme;
};

// OpenThemeContainer with nothing inherited, the refusal or the theme with its map; a
// damaged container throws SsfError naming it, as a file that cannot be read does.
Converted<OpenedTheme> ReadThemeFile(const std::filesystem::path& file, const std::filesystem::path& maps_dir);
// A new theme for the map of a phone model: refused with the map's report when it has
// errors, with a Russian text when no map names the model.
Converted<OpenedTheme> NewThemeForModel(const std::string& model, const std::filesystem::path& maps_dir);
// The same for a map file named directly.
Converted<OpenedTheme> NewThemeForMap(const std::filesystem::path& map_file);

// How a theme is saved: finished (every theme file attached; its header then declares the
// map's count, so a finished draft opens as complete) or as a draft (the header declares the
// files it holds, so opening it shows the absent ones).
enum class SaveKind { kFinished, kDraft };

struct ThemeForSave {
  Theme theme;  // the theme as its file holds it once written: the count it declares
  Bytes bytes;
};

// The bytes a save writes to `target`, every rule of a save applied: a finished save is
// refused (kMissingFiles, the absent files named) while theme files are missing; the count
// the header declares is set by the kind; the bytes are checked as an open of them would
// check, so a save never puts a theme on disk that the program then refuses to open (this
// throws SsfError naming the target instead, and nothing is written).
Converted<ThemeForSave> SerializeThemeForSave(const Theme& theme, const ThemeMap& map,
                                              const std::filesystem::path& target, SaveKind kind = SaveKind::kFinished);

}  // namespace ssf
