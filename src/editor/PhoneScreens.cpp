/*
 * Refreshes the phone-screen page. Each call raises the revision and empties the page, then draws
 * every screen of the map's layouts from the open theme, but only while that page is shown. The
 * layouts come from the per-map cache in MapScreenLayouts, so the layout file is not read again on
 * each refresh.
 */
#include "editor/PhoneScreens.h"

#include "editor/Editor.h"
#include "editor/EditorTexts.h"
#include "editor/ScreenLayoutCache.h"
#include "platform/PathText.h"

namespace ssf {

void RefreshPhoneScreens(Editor& ed, bool open) {
  PhoneScreensView& v = ed.view.Screens;
  ++v.revision;
  v.drawn = false;
  v.screens.clear();
  v.note.clear();
  if (!open || !ed.state.Theme) {
    v.note = kOpenOrCreateNote;
    return;
  }
  // On any other page the view stays empty: drawn is false and there is no note.
  if (ed.view.PCtrl_page != kPhoneScreensPage) return;
  const MapScreens& layouts = MapScreenLayouts(ed.state);
  if (!layouts.error.empty()) {
    v.note = layouts.error;
    return;
  }
  v.drawn = true;
  // No screens and no errors means there is no layout, so the note says how to add one. Errors
  // produce their report even when some screens were read, and those screens are still drawn.
  if (layouts.layouts.screens.empty() && layouts.layouts.errors.empty()) {
    v.note = NoScreenLayoutNote(layouts.file);
  } else if (!layouts.layouts.errors.empty()) {
    v.note = ScreenLayoutReport(Utf8FromPath(layouts.file.filename()), layouts.layouts);
  }
  for (const ScreenLayout& screen : layouts.layouts.screens) {
    PhoneScreen& shown = v.screens.emplace_back();
    shown.picture = RenderScreen(screen, *ed.state.Theme, ed.state.Map);
    shown.caption = screen.name;
    const std::vector<std::string>& left_out = shown.picture.left_out;
    for (size_t i = 0; i < left_out.size(); ++i) shown.tooltip += (i ? "\n" : "") + left_out[i];
    // The caption gains a count of the layers left out, while the tooltip lists them.
    if (!left_out.empty()) shown.caption += ScreensLeftOutText(left_out.size());
  }
}

}  // namespace ssf
