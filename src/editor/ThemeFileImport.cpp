/*
 * Stores a new file into theme slot k, either from bytes already made or from a picture file
 * converted for the slot's map entry. Both paths check the index, open an undo step for slot k,
 * commit the bytes and close the step. Commit updates the information panel only when slot k is
 * the file shown.
 */
#include "editor/ThemeFileImport.h"

#include "base/SsfError.h"
#include "editor/IfgImportOption.h"
#include "editor/ThemeFilePreview.h"
#include "editor/ThemeUndo.h"
#include "theme/FileKind.h"
#include "theme/PictureCodecs.h"
#include "platform/PathText.h"

namespace ssf {

namespace {

namespace fs = std::filesystem;

// The theme, its slot and the map entry must all exist for k; otherwise an error naming k is
// thrown.
void CheckIndex(const Editor& ed, int k) {
  if (!ed.state.Theme || !ed.state.Theme->Slot(k) || !ed.state.Map.Entry(k)) {
    throw SsfError(NoThemeFileError(k));
  }
}

// Must run inside an UndoScope opened for k, so the step captures the old bytes before they are
// replaced.
void Commit(Editor& ed, int k, ThemeFileBytes file) {
  EditorState& s = ed.state;
  ViewState& v = ed.view;
  TThemeNewFiles& slot = s.Theme->NewFiles[static_cast<size_t>(k)];
  // Only the shown file's panel changes; editing another slot leaves the picture and fields alone.
  const bool shown = SelectedThemeFile(ed) == k;
  if (shown && file.preview) v.IMG = std::move(*file.preview);
  slot.f_file = std::move(file.stored);
  v.status[2] = StoredCountText(s);
  if (shown) {
    v.ED_FileSize = ByteSizeText(slot.f_size());
    v.lbl_5_visible = false;
    v.btn_SaveFile_enabled = true;
    // The stored bytes are checked again, so the panel reports problems in what was actually kept.
    v.IMG_problem = StoredFileProblem(slot.f_file, *s.Map.Entry(k), k);
  }
  s.ThemeModified = true;
  v.status[1] = kThemeModifiedStatus;
}

}  // namespace

void StoreSelectedFile(Editor& ed, int k, Bytes bytes, std::optional<PreviewPicture> preview) {
  CheckIndex(ed, k);
  UndoScope undo(ed, {k}, false);
  Commit(ed, k, ThemeFileBytes{std::move(bytes), std::move(preview)});
  undo.Commit();
}

bool ImportThemeFile(Editor& ed, int k, const fs::path& file) {
  CheckIndex(ed, k);
  // The IFG error limit comes from the settings, and the fitting choice from the editor.
  const ImportOptions options{IfgImportMaxError(ed.settings), ed.fit};
  Converted<ThemeFileBytes> converted = ConvertForThemeFile(file, *ed.state.Map.Entry(k), options);
  // A refusal can come with a value: it is shown, and the converted file is still stored.
  if (converted.refusal) ShowRefusal(ed.ui, *converted.refusal);
  if (!converted.value) return false;
  UndoScope undo(ed, {k}, false);
  Commit(ed, k, std::move(*converted.value));
  undo.Commit();
  return true;
}

void btn_LoadFileClick(Editor& ed) {
  const int k = SelectedThemeFile(ed);
  if (k < 0) return;
  FileDialogRequest request;
  request.initial_dir = PathFromUtf8(ed.settings.ReadString("ExecuteFiles", "OpenFile"));
  request.filter = PictureDialogFilter(ImportFilter(KindOf(ed.state.Map.Entry(k)->f_type)));
  // A kind with no import format gives an empty filter, and no dialog opens.
  if (request.filter.empty()) return;
  std::optional<FileDialogResult> chosen = ed.ui.OpenDialog(request);
  if (!chosen) return;
  RememberFolder(ed.settings, "ExecuteFiles", "OpenFile", chosen->path.parent_path() / "");
  ImportThemeFile(ed, k, chosen->path);
}

}  // namespace ssf
