/*
 * Handles the theme icon. It loads a picture file into the icon, saves the shown icon to a file,
 * and clears it. Every handler except StoreThemeIcon first needs the icon area the theme and map
 * describe. Changes go through one undo step and mark the theme modified. Saving uses the picture
 * the window holds, which may still be the loaded form and not the stored one.
 */
#include "editor/ThemeIconHandlers.h"

#include <optional>

#include "base/FileIO.h"
#include "base/SsfError.h"
#include "editor/ThemeUndo.h"
#include "theme/ExportFormats.h"
#include "theme/PictureCodecs.h"
#include "theme/ThemeFileConversion.h"
#include "theme/ThemeHeader.h"
#include "platform/PathText.h"

namespace ssf {

namespace {

namespace fs = std::filesystem;

// Needs both an open theme and an icon area in it for the current map.
bool IconAreaOpen(const Editor& ed) { return ed.state.Theme && HasIconArea(*ed.state.Theme, ed.state.Map); }

}  // namespace

void StoreThemeIcon(Editor& ed, const Image& picture) {
  if (!ed.state.Theme) throw SsfError(kNoOpenThemeError);
  // The undo step lists no theme file, since only the icon changes.
  UndoScope undo(ed, {}, true);
  SetThemeIcon(*ed.state.Theme, picture);
  ed.state.ThemeModified = true;
  undo.Commit();
  // The window keeps the picture as loaded, not its 16-bit stored form, until the theme
  // is opened again.
  ed.view.IMG_ThemeIcon = picture;
}

bool LoadThemeIconFile(Editor& ed, const fs::path& file) {
  if (!IconAreaOpen(ed)) throw SsfError(kNoIconAreaText);
  Converted<Image> picture = ConvertIconPicture(file);
  // A refusal may come with a picture; it is shown, and the picture is still stored.
  if (picture.refusal) ShowRefusal(ed.ui, *picture.refusal);
  if (!picture.value) return false;
  StoreThemeIcon(ed, *picture.value);
  return true;
}

void IMG_ThemeIconClick(Editor& ed) {
  if (!IconAreaOpen(ed)) return;
  FileDialogRequest request;
  request.filter = PictureDialogFilter(IconLoadFilter());
  request.initial_dir = PathFromUtf8(ed.settings.ReadString("ThemePaths", "ThemeIconOpen"));
  std::optional<FileDialogResult> chosen = ed.ui.OpenDialog(request);
  if (!chosen) return;
  RememberFolder(ed.settings, "ThemePaths", "ThemeIconOpen", chosen->path.parent_path() / "");
  LoadThemeIconFile(ed, chosen->path);
}

void PM_ExctractIMGClick(Editor& ed) {
  if (!IconAreaOpen(ed)) return;
  FileDialogRequest request;
  request.filter = PictureDialogFilter(IconSaveFilter());
  request.initial_dir = PathFromUtf8(ed.settings.ReadString("ThemePaths", "ThemeIconSave"));
  request.ask_overwrite = true;
  std::optional<FileDialogResult> chosen = ed.ui.SaveDialog(request);
  if (!chosen) return;
  RememberFolder(ed.settings, "ThemePaths", "ThemeIconSave", chosen->path.parent_path() / "");
  // A filter index that matches no format falls back to BMP, and the extension is forced to match
  // the format.
  const PictureFormat as = FormatOfFilter(IconSaveFilter(), chosen->filter_index).value_or(PictureFormat::kBmp);
  const fs::path target = ForceExtension(chosen->path, MainExtension(as));
  if (!ConfirmForcedName(ed.ui, chosen->path, target)) return;
  // The bytes come from the theme and from the picture the window shows.
  WriteFileAtomic(target, IconFileBytes(*ed.state.Theme, ed.view.IMG_ThemeIcon, as));
}

void PM_DelIMGClick(Editor& ed) {
  if (!IconAreaOpen(ed)) return;
  UndoScope undo(ed, {}, true);
  ClearThemeIcon(*ed.state.Theme);
  // Clearing is a change like any other: without the flag it was lost on exit unasked.
  ed.state.ThemeModified = true;
  undo.Commit();
  // Reading the icon back from the theme makes the window show the cleared icon, not the old
  // picture.
  ShowThemeIcon(ed);
}

}  // namespace ssf
