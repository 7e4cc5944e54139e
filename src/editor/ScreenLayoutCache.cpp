/*
 * Reads the map's screen layouts into state.Screens at most once until that cache is reset,
 * keeping a read failure as its error text.
 */
#include "editor/ScreenLayoutCache.h"

#include "platform/SsfError.h"

namespace ssf {

const MapScreens& MapScreenLayouts(EditorState& state) {
  MapScreens& s = state.Screens;
  if (s.read) return s;
  // Clears the old result before marking it read, so a failed read leaves empty layouts and is not
  // retried.
  s = {};
  s.read = true;
  s.file = ScreenLayoutPath(state.MapPath);
  try {
    s.layouts = ReadScreenLayouts(state.MapPath, state.Map);
  } catch (const SsfError& e) {
    s.error = e.what();
  }
  return s;
}

}  // namespace ssf
