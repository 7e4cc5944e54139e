#pragma once
// Loading a theme map into the editor's state, and the list of maps the chooser offers.
#include <filesystem>
#include <string>
#include <vector>

#include "base/Ui.h"
#include "editor/EditorState.h"
#include "editor/ViewState.h"
#include "theme/ThemeLifeCycle.h"

namespace ssf {

// Makes a map read the editor's (state.Map, MapPath, MapValid, MapInherited). A map with
// errors is kept too: the report is shown and the window put into its no-theme state.
void InstallThemeMap(EditorState& state, ViewState& view, Ui& ui, LoadedMap loaded);

// Reads the map, inheriting what the last one left, and installs it. A map that cannot be
// read, or a "/GROUP" with no open group, throws SsfError before anything of the state or
// the window has changed.
void LoadThemeMap(EditorState& state, ViewState& view, Ui& ui, const std::filesystem::path& path);

// The same for lines already read; `path` names the map in the report and the status bar.
void LoadThemeMapLines(EditorState& state, ViewState& view, Ui& ui, const std::filesystem::path& path,
                       const std::vector<std::string>& lines);

// Rebuilds state.Maps from the maps folder.
void ListThemeMaps(EditorState& state, const std::filesystem::path& maps_dir);

}  // namespace ssf
