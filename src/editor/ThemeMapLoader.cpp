/*
 * Installs a theme map that has already been read into the editor state, and lists the maps on
 * offer. Both loaders read with the current MapInherited and hand the result to InstallThemeMap.
 * InstallThemeMap records the inheritance, validity and path, then keeps the map. A map with
 * errors is kept too, but with its tree emptied, theme controls disabled and the error report
 * shown.
 */
#include "editor/ThemeMapLoader.h"
#include "editor/EditorTexts.h"
#include "platform/PathText.h"

namespace ssf {

namespace {

// Puts the window into its no-theme state after a map with errors has been stored in state.Map.
// Only the tree is cleared, so the rest of the map stays.
void ShowMapErrors(EditorState& state, ViewState& view, Ui& ui, const LoadedMap& loaded) {
  state.Map.Tree.Clear();
  view.TV_selected = -1;
  view.MM_Child_SaveTheme_enabled = false;
  view.PCtrl_enabled = false;
  view.Pnl_ItemInfo_visible = false;
  view.status = {kErrorStatus2, kBadMapStatus, ""};
  const Refusal report = loaded.ErrorReport();
  ShowRefusal(ui, report);
}

}  // namespace

// Everything is read before anything is installed: a map that stops part way leaves the
// open theme, its tables and the window as they were.
void InstallThemeMap(EditorState& state, ViewState& view, Ui& ui, LoadedMap loaded) {
  ForgetMapCaches(state);
  // Taken from every map, sound or not, so the next load inherits from this one.
  state.MapInherited = loaded.parsed.Inheritance();
  state.MapValid = loaded.Sound();
  state.MapPath = loaded.path;
  view.TV_selected = -1;
  if (!state.MapValid) {
    // Copied rather than moved, since `loaded` is passed on to ShowMapErrors below and must stay
    // whole.
    state.Map = loaded.parsed.map;
    ShowMapErrors(state, view, ui, loaded);
    return;
  }
  state.Map = std::move(loaded.parsed.map);
}

void LoadThemeMap(EditorState& state, ViewState& view, Ui& ui, const std::filesystem::path& path) {
  InstallThemeMap(state, view, ui, LoadMapFile(path, state.MapInherited));
}

void LoadThemeMapLines(EditorState& state, ViewState& view, Ui& ui, const std::filesystem::path& path,
                       const std::vector<std::string>& lines) {
  InstallThemeMap(state, view, ui, LoadedMap{path, ParseThemeMap(lines, state.MapInherited, path)});
}

void ListThemeMaps(EditorState& state, const std::filesystem::path& maps_dir) {
  state.Maps = ListThemeMapFiles(maps_dir);
}

}  // namespace ssf
