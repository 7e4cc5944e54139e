/*
 * Fills the window's header fields and icon from the open theme, following what the map says the
 * theme has.
 */
#include "editor/Editor.h"
#include "theme/ThemeHeader.h"

namespace ssf {

void ShowThemeIcon(Editor& ed) {
  if (!ed.state.Theme) throw SsfError(kNoOpenThemeError);
  ed.view.IMG_ThemeIcon = ThemeIconPicture(*ed.state.Theme);
}

void ShowThemeHeader(Editor& ed) {
  const EditorState& s = ed.state;
  ViewState& v = ed.view;
  if (!s.Theme) return;
  v.ED_ThemeAuthor = HeaderText(*s.Theme, kAuthorField);
  v.ED_ThemeName = HeaderText(*s.Theme, kNameField);
  v.ED_ThemeVersion = HeaderText(*s.Theme, kVersionField);
  // A colour theme hides the type box and leaves its index as it was.
  v.CBox_ThemeType_visible = !s.Map.IsColorTheme;
  if (!s.Map.IsColorTheme) v.CBox_ThemeType_index = ThemeTypeIndex(*s.Theme);
  v.Pnl_ThemeIcon_visible = s.Map.HasIcon;
  // The icon is read only when the map has one; otherwise the panel is just hidden.
  if (s.Map.HasIcon) ShowThemeIcon(ed);
}

}  // namespace ssf
