/*
 * Imports and exports resource packages of the open theme. The two menu handlers ask for a file,
 * remember its folder in the settings and pass the descriptor on. ImportResourcePackage reads the
 * package against the map and theme, applies its files as one undo step, and then updates the
 * status bar and the tree. Export writes the package and reports how many files it laid out.
 */
#include "editor/ResourceHandlers.h"

#include "base/FileIO.h"
#include "base/RussianPlural.h"
#include "base/SsfError.h"
#include "editor/ThemeUndo.h"
#include "platform/PathText.h"

namespace ssf {

namespace fs = std::filesystem;

bool ImportResourcePackage(Editor& ed, const fs::path& descriptor) {
  EditorState& s = ed.state;
  ViewState& v = ed.view;
  if (!s.Theme) throw SsfError(kNoOpenThemeError);
  Converted<ResourceFiles> files = ReadResourcePackage(s.Map, *s.Theme, descriptor);
  // A package that is not read changes no theme file. A refusal is shown, and a package from
  // another theme leaves the panel as it was.
  if (!files.value) {
    // The information panel goes once the package is known to be this theme's.
    if (files.refusal && files.refusal->reason != RefusalReason::kOtherTheme) {
      v.Pnl_ItemInfo_visible = false;
    }
    if (files.refusal) ShowRefusal(ed.ui, *files.refusal);
    return false;
  }
  v.Pnl_ItemInfo_visible = false;

  // The undo step records exactly the slots the package fills, before ApplyResourceFiles
  // overwrites them.
  std::vector<int> touched;
  for (const auto& slot : files.value->files) touched.push_back(slot.first);
  // Taken before touched is moved into the undo scope.
  const bool any = !touched.empty();
  UndoScope undo(ed, std::move(touched), false);
  const size_t read = files.value->files.size();
  ApplyResourceFiles(*s.Theme, std::move(*files.value));
  // An empty package still commits its undo step, but does not mark the theme modified.
  if (any) s.ThemeModified = true;
  undo.Commit();
  v.status[2] = StoredCountText(s);
  v.status[1] = PackageImportedStatus(static_cast<int64_t>(read), PackageFolderText(descriptor));

  // Collapsing hides a selected node inside a group; the selection moves up to the
  // top-level node that stays visible, as a tree view does.
  const GroupTree& tree = s.Map.Tree;
  // The range check skips a selection of -1, meaning none, or one beyond the tree.
  if (v.TV_selected >= 0 && v.TV_selected < tree.Size()) {
    while (tree.Node(v.TV_selected).parent >= 0) v.TV_selected = tree.Node(v.TV_selected).parent;
  }
  // The count is raised, not set, so every import is a new collapse request.
  ++v.TV_collapse_count;
  return true;
}

void MM_Child_ExportResClick(Editor& ed) {
  if (!ed.state.Theme) return;
  FileDialogRequest req;
  req.filter = kResFilter;
  req.initial_dir = PathFromUtf8(ed.settings.ReadString("Resources", "ExportRes"));
  req.ask_overwrite = true;
  std::optional<FileDialogResult> chosen = ed.ui.SaveDialog(req);
  if (!chosen) return;
  RememberFolder(ed.settings, "Resources", "ExportRes", chosen->path.parent_path());
  // Forcing ".res" can change the chosen name; the user confirms the new name, or nothing is
  // written.
  fs::path descriptor = ForceExtension(chosen->path, ".res");
  if (!ConfirmForcedName(ed.ui, chosen->path, descriptor)) return;
  ExportResourcePackage(ed.state.Map, *ed.state.Theme, descriptor);
  // The count comes from laying the package out again, with the same map and theme that were just
  // exported.
  const size_t written = LayOutPackage(ed.state.Map, *ed.state.Theme).files.size();
  ed.view.status[1] = PackageExportedStatus(static_cast<int64_t>(written), PackageFolderText(descriptor));
}

void MM_Child_ImportResClick(Editor& ed) {
  if (!ed.state.Theme) return;
  FileDialogRequest req;
  req.filter = kResFilter;
  req.initial_dir = PathFromUtf8(ed.settings.ReadString("Resources", "ImportRes"));
  std::optional<FileDialogResult> chosen = ed.ui.OpenDialog(req);
  if (!chosen) return;
  RememberFolder(ed.settings, "Resources", "ImportRes", chosen->path.parent_path());
  ImportResourcePackage(ed, chosen->path);
}

std::string PackageFolderText(const fs::path& descriptor) {
  return Utf8FromPath(descriptor.parent_path() / kResFolder);
}

}  // namespace ssf
