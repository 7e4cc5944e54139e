#include "editor/ThemeInstall.h"

#include "editor/MainFormHandlers.h"
#include "editor/ThemeMapLoader.h"

namespace ssf {

void GiveUpTheme(EditorState& s) {
  s.ThemeModified = false;
  s.Undo.Clear();
  s.Theme.reset();
  s.ThemePath.clear();
  s.ThemeFileStamp.reset();
}

void InstallTheme(Editor& ed, ArrivedTheme arrived) {
  EditorState& s = ed.state;
  ViewState& v = ed.view;
  const bool from_file = !arrived.file.empty();
  InstallThemeMap(s, v, ed.ui, std::move(arrived.map));
  s.Theme = std::move(arrived.theme);
  // The map may be the same file as before, read again: what was worked out from it goes.
  ForgetMapCaches(s);
  s.ThemePath = std::move(arrived.file);
  s.ThemeFileStamp = arrived.stamp;
  s.Undo.Clear();
  s.ThemeModified = arrived.modified;

  v.status = {std::move(arrived.title), std::move(arrived.status), StoredCountText(s)};
  v.PCtrl_enabled = true;
  v.Pnl_ItemInfo_visible = false;
  v.MM_Child_SaveTheme_enabled = true;
  v.MM_Child_ImportRes_enabled = true;
  v.MM_Child_ExportRes_enabled = true;
  if (!from_file) {
    v.PCtrl_page = 0;
    // The type box shows item 0 even for a colour theme, whose box is hidden.
    v.CBox_ThemeType_index = 0;
  }
  ShowThemeHeader(ed);
  if (from_file) {
    // An opened theme shows its first level and its first file, ready for the arrow keys.
    ++v.TV_expand_count;
    if (const int first = s.Map.Tree.FileNode(0); first >= 0) SelectTreeNode(ed, first);
  }
}

}  // namespace ssf
