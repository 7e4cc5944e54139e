/*
 * Derives the state-dependent parts of ViewState once before each render. It sets the title and
 * the menu items that depend on the theme and undo history. It also fills the welcome panel, tree
 * nodes, the selected colour table, then the theme check and the views that draw from it.
 */
#include "editor/ViewRefresh.h"

#include "editor/ColorTableEdit.h"
#include "editor/OverviewView.h"
#include "editor/PhoneScreens.h"
#include "editor/RecentThemes.h"
#include "editor/ThemeCheckView.h"
#include "editor/TreeCheckMarks.h"
#include "editor/WindowTitle.h"

namespace ssf {

void RefreshView(Editor& ed, const std::string& caption, std::vector<DeferredCheck>* deferred) {
  const EditorState& s = ed.state;
  ViewState& v = ed.view;
  v.window_title = WindowTitle(s, caption);
  v.MM_Child_PortTheme_enabled = s.Theme.has_value();
  v.MM_Child_Undo_enabled = s.Undo.CanUndo();
  v.MM_Child_Redo_enabled = s.Undo.CanRedo();
  // Without a theme the empty window greets and offers the ways in.
  v.Pnl_Welcome_visible = !s.Theme.has_value();
  // The recent list is read from settings only while the welcome panel shows. Otherwise it is
  // emptied.
  v.Pnl_Welcome_recent = v.Pnl_Welcome_visible ? ReadRecentThemes(ed.settings) : std::vector<std::filesystem::path>{};
  v.TV_nodes = s.Map.Tree.Nodes();
  const Bytes* colours = SelectedColorTable(ed);
  // The colour table is copied, so the view holds no pointer into the state.
  v.GRID_ColorTab = colours ? std::optional<Bytes>(*colours) : std::nullopt;

  // This must run before the lines below, because the menu item, tree marks, overview and phone
  // screens all read v.Check.
  RefreshThemeCheck(ed, deferred);
  v.MM_Child_CheckTheme_enabled = v.Check.open;
  v.TV_marks = TreeCheckMarks(s.Map.Tree, v.Check.report);
  RefreshOverview(s, v.Check.open, v.Check.report, v.Overview);
  RefreshPhoneScreens(ed, v.Check.open);
}

}  // namespace ssf
