#pragma once
// The screen layouts of the loaded map, read from disk once per map (state.Screens):
// ForgetMapCaches drops them when another map or theme is installed.
#include "editor/EditorState.h"

namespace ssf {

// Reads MAP.screens beside state.MapPath on first use after a map was installed; a file
// that cannot be read is kept as its error text.
const MapScreens& MapScreenLayouts(EditorState& state);

}  // namespace ssf
