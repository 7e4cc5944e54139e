/*
 * Implements the main window's theme commands over an Editor. Create and open first ask before
 * dropping unsaved changes, then call the container operations. Header and type edits write into
 * the open theme inside an UndoScope, set ThemeModified and update the state panel. Closing offers
 * to save. The dialog and recent-path routes refuse files too small for a header, while the
 * start-up file is checked only by its name before being opened.
 */
#include "editor/MainFormHandlers.h"

#include "editor/CommandLine.h"
#include "base/FileIO.h"
#include "editor/ThemeFilePreview.h"
#include "editor/RecentThemes.h"
#include "editor/ThemeMapLoader.h"
#include "editor/ThemeUndo.h"
#include "theme/ThemeLifeCycle.h"
#include "theme/ThemeHeader.h"
#include "platform/PathText.h"

namespace ssf {
namespace {

// Asks before unsaved changes would be lost; true when the command may go on.
bool MayDiscardChanges(Editor& editor) {
  // With no unsaved changes nothing is asked. The question defaults to No.
  return !editor.state.ThemeModified || editor.ui.AskYesNo(kLoseChangesQuestion, YesNoDefault::kNo);
}

std::string& HeaderText(ViewState& view, const HeaderField& field) {
  // Fields are told apart by offset: the name and version fields match theirs, and any other field
  // maps to the author edit.
  if (field.offset == kNameField.offset) return view.ED_ThemeName;
  if (field.offset == kVersionField.offset) return view.ED_ThemeVersion;
  return view.ED_ThemeAuthor;
}

// Opens a theme the user named, as "Открыть тему" does after its dialog.
void OpenNamedTheme(Editor& editor, const std::filesystem::path& path) {
  // A file shorter than kMinThemeFileSize is refused with a message before any open, so the
  // current theme and state stay as they were.
  if (GetFileSize(path) < kMinThemeFileSize) {
    editor.ui.ShowMsg(kBadThemeMessage, Severity::kError);
    return;
  }
  OpenThemeFile(editor, path);
  // Only an open that left a theme in place adds the path to the recent list.
  if (editor.state.Theme) RememberRecentTheme(editor.settings, path);
}

}  // namespace

void MM_Child_CreateThemeClick(Editor& editor) {
  if (!MayDiscardChanges(editor)) return;
  ListThemeMaps(editor);
  std::vector<std::string> models;
  for (const ListedMap& listed : editor.state.Maps) models.push_back(listed.model);
  // With no maps listed, the status and a message report the error, and nothing else changes.
  if (models.empty()) {
    editor.view.status = {kErrorStatus1, kCannotCreateStatus, ""};
    editor.ui.ShowMsg(kNoMapsToCreateMessage, Severity::kError);
    return;
  }
  int item = 0;
  // A single map is used without asking. The chooser's returned index goes straight to
  // lk_CreateNewTheme.
  if (models.size() > 1) item = editor.ui.ChooseMap(models);
  lk_CreateNewTheme(editor, item);
}

void MM_Child_OpenThemeClick(Editor& editor) {
  if (!MayDiscardChanges(editor)) return;
  FileDialogRequest request;
  request.filter = kThemeFileFilter;
  request.initial_dir = PathFromUtf8(editor.settings.ReadString("ThemePaths", "OpenTheme"));
  std::optional<FileDialogResult> chosen = editor.ui.OpenDialog(request);
  if (!chosen) return;
  // The folder is remembered as soon as the dialog confirms, even if the open then fails.
  RememberFolder(editor.settings, "ThemePaths", "OpenTheme", chosen->path.parent_path());
  OpenNamedTheme(editor, chosen->path);
}

void OpenThemePath(Editor& editor, const std::filesystem::path& path) {
  if (!MayDiscardChanges(editor)) return;
  std::error_code ec;
  // The error_code overload keeps a missing or unreadable path from throwing. Any path that is not
  // a regular file, such as a folder, leaves the recent list.
  if (!std::filesystem::is_regular_file(path, ec)) {
    ForgetRecentTheme(editor.settings, path);
    editor.ui.ShowMsg(kThemeGoneMessage + Utf8FromPath(path), Severity::kWarning);
    return;
  }
  OpenNamedTheme(editor, path);
}

void OpenStartupFile(Editor& editor, const std::vector<std::string>& params) {
  // The parameters are joined, so a path with blanks that arrived split over several arguments
  // comes back whole.
  editor.state.StartupFile = JoinCommandLine(params);
  if (IsThemeFileName(editor.state.StartupFile)) OpenThemeFile(editor, PathFromUtf8(editor.state.StartupFile));
}

std::string ED_ThemeAuthorKeyPress(Editor& editor, const HeaderField& field, const std::string& text) {
  std::string& shown = HeaderText(editor.view, field);
  std::string kept = CapEditText(shown, text, field.max_bytes);
  // An unchanged result, such as typing past the cap, returns early without an undo step.
  if (kept == shown) return kept;
  shown = kept;
  // Without an open theme the edit still keeps its text, but nothing is written.
  if (editor.state.Theme) {
    UndoScope undo(editor, {}, true, "header " + std::to_string(field.offset));
    SetHeaderText(*editor.state.Theme, field, kept);
    editor.state.ThemeModified = true;
    undo.Commit();
    editor.view.status[1] = kHeaderChangedStatus;
  }
  return kept;
}

void CBox_ThemeTypeChange(Editor& editor, int index) {
  // The box has only items 0 and 1, so other indices are ignored.
  if (index < 0 || index > 1) return;
  editor.view.CBox_ThemeType_index = index;
  // The box shows the index even with no theme open. An equal type makes no undo step and no
  // modified flag.
  if (!editor.state.Theme || ThemeTypeIndex(*editor.state.Theme) == index) return;
  UndoScope undo(editor, {}, true);
  SetThemeType(*editor.state.Theme, index);
  editor.state.ThemeModified = true;
  undo.Commit();
  editor.view.status[1] = kHeaderChangedStatus;
}

void PCtrlChange(Editor& editor, int page) {
  editor.view.PCtrl_page = page;
  // The info panel shows only on page 0 while a theme file node is selected.
  editor.view.Pnl_ItemInfo_visible = page == 0 && SelectedThemeFile(editor) >= 0;
}

void SelectTreeNode(Editor& editor, int flat_index) {
  editor.view.TV_selected = flat_index;
  // TVChange then refreshes the view for the new selection.
  TVChange(editor);
}

bool FormClose(Editor& editor) {
  if (!editor.state.ThemeModified) return true;
  switch (editor.ui.AskYesNoCancel(kSaveBeforeExitQuestion, YesNoDefault::kYes)) {
    case YesNoCancel::kCancel: return false;
    case YesNoCancel::kNo: return true;
    case YesNoCancel::kYes: break;
  }
  MM_Child_SaveClick(editor);
  // The save may have been cancelled or may have failed. The modified flag tells whether it
  // happened, and the window stays open while the flag is set.
  return !editor.state.ThemeModified;
}

}  // namespace ssf
