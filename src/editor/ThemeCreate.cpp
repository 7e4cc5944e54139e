#include "base/SsfError.h"
#include "editor/Editor.h"
#include "editor/ThemeInstall.h"
#include "editor/ThemeMapLoader.h"
#include "platform/PathText.h"

namespace ssf {

void lk_CreateNewTheme(Editor& ed, int item_index) {
  EditorState& s = ed.state;
  if (item_index < 0 || static_cast<size_t>(item_index) >= s.Maps.size()) {
    throw SsfError(NoMapItemError(item_index));
  }
  const std::filesystem::path map = s.Maps[static_cast<size_t>(item_index)].path;
  ThemeOutcome made = CreateThemeForMap(map, s.MapInherited);
  if (!made.theme) {
    // A map with errors is kept for its report; the open theme stays as it was.
    InstallThemeMap(s, ed.view, ed.ui, std::move(*made.map));
    return;
  }
  InstallTheme(ed, ArrivedTheme{std::move(*made.map), std::move(*made.theme), {}, std::nullopt, false,
                                NewThemeFileStatus(map), kNewThemeStatus});
}

}  // namespace ssf
