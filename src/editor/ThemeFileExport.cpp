/*
 * Saves the selected theme file in a format the user picks. The kind gives the export filter, the
 * dialog gives the path and filter index, and the index gives the format and forced extension. The
 * bytes come either from the stored file or from its decoded picture, depending on the format.
 */
#include "editor/ThemeFileExport.h"

#include "base/FileIO.h"
#include "editor/ThemeFilePreview.h"
#include "theme/ExportFormats.h"
#include "theme/FileKind.h"
#include "theme/PictureCodecs.h"
#include "platform/PathText.h"

namespace ssf {

void btn_SaveFileClick(Editor& ed) {
  const int k = SelectedThemeFile(ed);
  if (k < 0) return;
  const TTHemeFiles& entry = *ed.state.Map.Entry(k);
  const TThemeNewFiles& slot = *ed.state.Theme->Slot(k);
  const std::string& kind = entry.f_type;
  const PictureFilter filter = ExportFilter(KindOf(kind));
  // The button is only enabled for a present file; there is nothing to write otherwise.
  if (filter.formats.empty() || !slot.Present()) return;

  const std::string& caption = ed.state.Map.Tree.Node(ed.view.TV_selected).caption;
  FileDialogRequest request;
  request.filter = PictureDialogFilter(filter);
  request.file_name = ProposedFileName(caption);
  request.initial_dir = PathFromUtf8(ed.settings.ReadString("ExecuteFiles", "SaveFile"));
  request.ask_overwrite = true;
  std::optional<FileDialogResult> chosen = ed.ui.SaveDialog(request);
  if (!chosen) return;
  // Appending an empty name makes the remembered folder end with a separator.
  RememberFolder(ed.settings, "ExecuteFiles", "SaveFile", chosen->path.parent_path() / "");

  // A filter index that maps to no format writes nothing.
  const std::optional<PictureFormat> as = FormatOfFilter(filter, chosen->filter_index);
  if (!as) return;
  const std::filesystem::path target = ForceExtension(chosen->path, MainExtension(*as));
  if (!ConfirmForcedName(ed.ui, chosen->path, target)) return;

  // A preview that failed to decode holds no picture; decoding again reports why.
  PreviewPicture decoded;
  const PreviewPicture* preview = &ed.view.IMG;
  // Only formats made from the picture need a decoded preview; the others are written from the
  // stored bytes.
  const bool from_preview = ExportsFromPicture(*as);
  if (from_preview && preview->kind == PreviewPicture::Kind::kNone) {
    // The fresh decode lives in `decoded`, which outlives the write below, so `preview` stays
    // valid.
    decoded = MakePreviewPicture(slot.f_file, entry);
    preview = &decoded;
  }
  WriteFileAtomic(target, ExportThemeFileBytes(kind, *as, *preview, slot.f_file));
}

}  // namespace ssf
