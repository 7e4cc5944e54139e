#pragma once
// The editor's state: the loaded theme map, the open theme and the program-wide values
// that several operations share. One object, owned by the application and passed by
// reference; nothing here is global.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/FileIO.h"
#include "editor/UndoStack.h"
#include "theme/ScreenLayout.h"
#include "theme/Theme.h"
#include "theme/ThemeCheck.h"
#include "theme/ThemeMap.h"

namespace ssf {

// The screen layouts beside the loaded map, read once per map: the phone-screen page is
// drawn again after every edit, and the file need not be read for each.
struct MapScreens {
  bool read = false;
  std::filesystem::path file;  // MAP.screens
  ScreenLayouts layouts;
  std::string error;  // why the file could not be read; empty when it was (or is absent)
};

struct EditorState {
  // The map last loaded; a map with errors stays here too (MapValid false).
  ThemeMap Map;
  // The open theme; none before the first create or open and after one that failed.
  std::optional<ssf::Theme> Theme;

  // What the next map loaded takes from the last one (sound or not): the blocks it leaves
  // out and the tag-line parameter slots.
  MapInheritance MapInherited;

  // Maps offered by the map chooser, item i being Maps[i].
  std::vector<ListedMap> Maps;
  // Path of the map last loaded (for the status bar and reports).
  std::filesystem::path MapPath;
  // The file the open theme came from or was last saved to; empty for a new theme. "Сохранить"
  // writes back to it.
  std::filesystem::path ThemePath;

  bool MapValid = false;
  // Set by every change, cleared by a save; undo and redo set it to whether the theme
  // differs from the saved state.
  bool ThemeModified = false;
  // Changes to the open theme, for undo and redo; emptied when a theme is created or opened.
  UndoStack Undo;
  std::string StartupFile;
  // How ThemePath was when it was opened or last saved: a save over it asks before
  // replacing a file that another program changed in the meantime.
  std::optional<FileStamp> ThemeFileStamp;

  // What the window shows is worked out from these between events (editor/ViewRefresh.h):
  // the check of the open theme, rechecking only files that changed, and the screen layouts.
  ThemeCheckCache Check;
  MapScreens Screens;
};

// Drops what was worked out for the map and theme before: called when another is installed.
void ForgetMapCaches(EditorState& state);

// Theme file index of the selected tree node (flat index `selected`), or -1 when it is no
// theme file node (no selection, a group even without children) or has no entry and slot.
int SelectedThemeFile(const EditorState& state, int selected);

// "%d/%d": the stored-file count and the map's file count, for the third status panel.
std::string StoredCountText(const EditorState& state);

}  // namespace ssf
