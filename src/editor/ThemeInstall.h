#pragma once
// Making a theme that arrived (created, opened or ported) the editor's open theme, and giving
// the open theme up: the one place that sets up the state, the undo and the view for it.
#include <filesystem>
#include <optional>
#include <string>

#include "editor/Editor.h"
#include "theme/ThemeLifeCycle.h"

namespace ssf {

struct ArrivedTheme {
  LoadedMap map;  // sound
  Theme theme;
  // The file it came from; empty for a theme not on disk yet (created or ported).
  std::filesystem::path file;
  std::optional<FileStamp> stamp;
  // A ported theme is new work nothing on disk holds: closing asks to save it.
  bool modified = false;
  // The first two status panels.
  std::string title;
  std::string status;
};

// Installs the map and the theme with an empty undo. A theme from a file shows its first
// level and selects its first file; a new one shows the first page and the first type.
void InstallTheme(Editor& ed, ArrivedTheme arrived);

// Forgets the open theme (its file, stamp, undo and modified mark), as a failed open leaves
// no theme to browse.
void GiveUpTheme(EditorState& state);

}  // namespace ssf
