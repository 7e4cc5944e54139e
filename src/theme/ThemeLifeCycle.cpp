/*
 * Opens theme containers and creates new themes as values. An open reads the file once and checks
 * its header, then finds a map by the model the header names, loads that map and parses the
 * container against it. Any stage can stop with a refusal in the returned outcome. AsOpened turns
 * an outcome into a theme with its map or a refusal, throwing instead for a damaged container.
 * SerializeThemeForSave sets the declared file count by save kind before serialising, then records
 * how an open of those bytes would count the files.
 */
#include "theme/ThemeLifeCycle.h"

#include <algorithm>

#include "base/Cp1251.h"
#include "base/Limits.h"
#include "base/MemoryShortage.h"
#include "theme/ThemeCheck.h"
#include "theme/ThemeHeader.h"
#include "platform/PathText.h"

namespace ssf {

namespace fs = std::filesystem;

namespace {

// Why no map opens this file, said so that the user knows what to do: a file that is no
// theme at all (its signature is not text), no maps folder, or no map for its model.
std::string NoMapText(ByteSpan bytes, const fs::path& file, const fs::path& maps_dir) {
  // Every signature byte must be printable ASCII, 0x20 to 0x7E; one control or high byte marks the
  // file as no theme. The indexing needs a whole header, which OpenContainer has checked before
  // calling this.
  bool signature_is_text = true;
  for (size_t i = kSignatureOffset; i < kSignatureOffset + kSignatureSize; ++i) {
    if (bytes[i] < 0x20 || bytes[i] > 0x7E) signature_is_text = false;
  }
  const std::string model = Cp1251ToUtf8(ReadTextField(bytes, kModelOffset, kModelSize));
  // An empty model counts like a non-text signature: either way the file is not taken for a theme.
  if (!signature_is_text || model.empty()) {
    return "Файл " + Utf8FromPath(file) + " не является темой: в его заголовке нет подписи темы и модели телефона";
  }
  std::error_code ec;
  // With an error code, a missing or unreadable folder does not throw; both read as no folder.
  if (!fs::is_directory(maps_dir, ec)) {
    return "Нет папки карт тем " + Utf8FromPath(maps_dir) + ", а в ней карты для модели '" + model + "' этой темы";
  }
  return "Нет карты темы для модели '" + model + "' в папке " + Utf8FromPath(maps_dir);
}

ThemeOutcome OpenContainer(const fs::path& file, const fs::path& maps_dir, const MapInheritance& inherited) {
  ThemeOutcome out;
  // The stamp and the bytes from one handle: a save later asks before replacing a file that
  // another program changed since this read.
  ReadHandle handle = OpenRegularFile(file);
  out.stamp = StampOf(handle);
  const Bytes bytes = ReadWholeFile(handle, file, kMaxContainerSize);
  // A header cut short stops here, before the model field is read for the map search.
  if (std::optional<std::string> fault = ShortHeaderFault(bytes)) {
    out.refusal = Refusal{Severity::kError, ThemeFileError(file, *fault), RefusalReason::kDamaged, file, {}};
    return out;
  }
  const std::optional<fs::path> map_file = FindMapForTheme(bytes, maps_dir);
  if (!map_file) {
    out.refusal = Refusal{Severity::kError, NoMapText(bytes, file, maps_dir), RefusalReason::kNoMap, file, {}};
    return out;
  }
  out.map = LoadMapFile(*map_file, inherited);
  // A map with errors gives its report as the refusal; out.map stays set, so the caller still has
  // the map that was read.
  if (!out.map->Sound()) {
    out.refusal = out.map->ErrorReport();
    return out;
  }
  try {
    out.theme = ParseTheme(bytes, out.map->parsed.map);
  } catch (const ThemeParseError& e) {
    // Structure faults are reported as a damaged file named in the text; other parse faults give
    // kBadThemeMessage, with the fault text kept in details.
    out.refusal = e.kind() == ThemeParseError::Kind::kStructure
                      ? Refusal{Severity::kError, ThemeFileError(file, e.what()), RefusalReason::kDamaged, file, {}}
                      : Refusal{Severity::kError, kBadThemeMessage, RefusalReason::kBadTheme, file, e.what()};
  }
  return out;
}

Converted<OpenedTheme> AsOpened(ThemeOutcome outcome) {
  // A damaged container throws rather than returning, so callers meet it as they meet an
  // unreadable file.
  if (outcome.refusal && outcome.refusal->reason == RefusalReason::kDamaged) throw SsfError(outcome.refusal->text);
  // No theme means some stage refused; that refusal is passed on unchanged.
  if (!outcome.theme) return {std::nullopt, std::move(outcome.refusal)};
  return {OpenedTheme{std::move(outcome.map->parsed.map), std::move(outcome.map->path), std::move(*outcome.theme)},
          std::nullopt};
}

}  // namespace

std::string ThemeFileError(const fs::path& file, const std::string& what) {
  return "Файл темы " + Utf8FromPath(file) + ": " + what;
}

Refusal LoadedMap::ErrorReport() const {
  return Refusal{Severity::kError, MapErrorReport(Utf8FromPath(path.filename()), parsed.errors, parsed.more_errors),
                 RefusalReason::kMapErrors, path, {}};
}

LoadedMap LoadMapFile(const fs::path& map_file, const MapInheritance& inherited) {
  return LoadedMap{map_file, ReadThemeMap(map_file, inherited)};
}

std::optional<fs::path> FindMapForTheme(ByteSpan bytes, const fs::path& maps_dir) {
  return FindMapForMobile(maps_dir, Cp1251ToUtf8(ReadTextField(bytes, kModelOffset, kModelSize)));
}

ThemeOutcome OpenThemeContainer(const fs::path& file, const fs::path& maps_dir, const MapInheritance& inherited) {
  return ReadingFile(file, [&] { return OpenContainer(file, maps_dir, inherited); });
}

ThemeOutcome CreateThemeForMap(const fs::path& map_file, const MapInheritance& inherited) {
  ThemeOutcome out;
  out.map = LoadMapFile(map_file, inherited);
  if (!out.map->Sound()) {
    out.refusal = out.map->ErrorReport();
    return out;
  }
  out.theme = NewTheme(out.map->parsed.map);
  return out;
}

Converted<OpenedTheme> ReadThemeFile(const fs::path& file, const fs::path& maps_dir) {
  return AsOpened(OpenThemeContainer(file, maps_dir));
}

Converted<OpenedTheme> NewThemeForModel(const std::string& model, const fs::path& maps_dir) {
  for (const ListedMap& listed : ListThemeMapFiles(maps_dir)) {
    // The first listed map whose model matches wins, and the listing is sorted by file name.
    if (listed.model == model) return NewThemeForMap(listed.path);
  }
  return {std::nullopt, Refusal{Severity::kError, "Нет карты темы для модели '" + model + "' в " + Utf8FromPath(maps_dir),
                                RefusalReason::kNoMap, {}, {}}};
}

Converted<OpenedTheme> NewThemeForMap(const fs::path& map_file) { return AsOpened(CreateThemeForMap(map_file)); }

Converted<ThemeForSave> SerializeThemeForSave(const Theme& theme, const ThemeMap& map, const fs::path& target,
                                              SaveKind kind) {
  // Only a finished save checks for missing files; a draft is written with whatever it holds.
  if (kind == SaveKind::kFinished && !MaySaveTheme(theme, map)) {
    return {std::nullopt, Refusal{Severity::kError, SaveRefusalText(theme, map), RefusalReason::kMissingFiles, target, {}}};
  }
  // The theme is a copy, so the header count written below never touches the caller's theme.
  ThemeForSave out{theme, {}};
  Theme& saved = out.theme;
  const int32_t held = saved.HeldFiles();
  // A finished draft declares all its files again, so it opens as complete; a draft declares
  // what it holds, so it opens showing the absent ones.
  const int32_t declared =
      kind == SaveKind::kDraft ? held : std::max(ReadI32LE(saved.Header, kFileCountOffset), map.FilesCount);
  WriteI32LE(saved.Header, kFileCountOffset, declared);
  // Serialised after the count is written, so the bytes carry the declared count.
  out.bytes = SerializeCheckedTheme(saved, map, target);
  // Counted as an open of the bytes would count them.
  saved.CountCorrection = std::clamp(declared, 0, map.FilesCount) - held;
  return {std::move(out), std::nullopt};
}

}  // namespace ssf
