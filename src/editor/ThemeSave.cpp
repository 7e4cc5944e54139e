#include <optional>

#include "base/FileIO.h"
#include "base/SsfError.h"
#include "editor/Editor.h"
#include "editor/RecentThemes.h"
#include "editor/ThemeDraft.h"
#include "theme/ThemeCheck.h"
#include "theme/ThemeLifeCycle.h"
#include "platform/PathText.h"

namespace ssf {

namespace {

namespace fs = std::filesystem;

bool MaySave(const EditorState& s) { return s.Theme && MaySaveTheme(*s.Theme, s.Map); }

std::string SaveRefusal(const EditorState& s) { return s.Theme ? SaveRefusalText(*s.Theme, s.Map) : kSaveRefusedMessage; }

bool SamePath(const fs::path& a, const fs::path& b) {
  std::error_code ec1, ec2;
  const fs::path ca = fs::weakly_canonical(a, ec1), cb = fs::weakly_canonical(b, ec2);
  return ec1 || ec2 ? a == b : ca == cb;
}

// Whether the file at `target` may be replaced: asked when it is the theme that was opened
// (or last saved) and another program has changed it since, so its change is not lost unseen.
bool MayReplace(Editor& ed, const fs::path& target) {
  const EditorState& s = ed.state;
  if (s.ThemePath.empty() || !s.ThemeFileStamp || !SamePath(target, s.ThemePath)) return true;
  const std::optional<FileStamp> now = StampOf(target);
  if (!now || *now == *s.ThemeFileStamp) return true;
  return ed.ui.AskYesNo(ReplaceChangedThemeQuestion(target),
                        YesNoDefault::kNo);
}

// The save dialog of "Сохранить как…" and "Сохранить черновик…": starts in the theme's
// folder with its name. The confirmed target with its extension forced, or nothing.
std::optional<fs::path> AskSaveTarget(Editor& ed) {
  FileDialogRequest req;
  req.filter = kThemeFileFilter;
  const fs::path& own = ed.state.ThemePath;
  req.initial_dir = own.empty() ? PathFromUtf8(ed.settings.ReadString("ThemePaths", "SaveTheme")) : own.parent_path();
  req.file_name = Utf8FromPath(own.filename());
  req.ask_overwrite = true;
  std::optional<FileDialogResult> chosen = ed.ui.SaveDialog(req);
  if (!chosen) return std::nullopt;
  fs::path target = ForceExtension(chosen->path, ".ssf");
  if (!ConfirmForcedName(ed.ui, chosen->path, target)) return std::nullopt;
  RememberFolder(ed.settings, "ThemePaths", "SaveTheme", target.parent_path());
  return target;
}

// Writes the open theme as `kind` says and makes it the theme's file. False when the user
// would not replace a file another program changed, or the save was refused (said).
bool WriteTheme(Editor& ed, SaveKind kind, const fs::path& target) {
  EditorState& s = ed.state;
  // Another saver of the same file (ssftool) waits for this one, and this one for it.
  const FileLock lock = LockFileForUpdate(target, std::chrono::seconds(5));
  if (!MayReplace(ed, target)) return false;
  Converted<ThemeForSave> saving = SerializeThemeForSave(*s.Theme, s.Map, target, kind);
  if (!saving.value) {
    ShowRefusal(ed.ui, *saving.refusal);
    return false;
  }
  // Throws with the old file untouched; ThemeModified stays set.
  WriteFileAtomic(target, saving.value->bytes);
  // The theme now counts what its file declares, as it would when opened again.
  s.Theme = std::move(saving.value->theme);
  s.ThemeFileStamp = StampOf(target);
  s.ThemeModified = false;
  s.Undo.MarkSaved();
  s.ThemePath = target;
  RememberRecentTheme(ed.settings, target);
  return true;
}

}  // namespace

bool ConfirmForcedName(Ui& ui, const fs::path& chosen, const fs::path& forced) {
  std::error_code ec;
  if (forced == chosen || !fs::exists(forced, ec)) return true;
  return ui.AskYesNo(ReplaceForcedNameQuestion(forced), YesNoDefault::kNo);
}

void MM_Child_SaveThemeClick(Editor& ed) {
  if (!MaySave(ed.state)) {
    ed.ui.ShowMsg(SaveRefusal(ed.state), Severity::kError);
    return;
  }
  if (std::optional<fs::path> target = AskSaveTarget(ed)) SaveThemeAs(ed, *target);
}

void MM_Child_SaveDraftClick(Editor& ed) {
  EditorState& s = ed.state;
  if (!s.Theme) return;
  if (MaySave(s)) return MM_Child_SaveThemeClick(ed);
  const int32_t held = s.Theme->HeldFiles();
  if (!ed.ui.AskYesNo(SaveDraftQuestion(s.Map.FilesCount - held, s.Map.FilesCount), YesNoDefault::kYes)) {
    return;
  }
  std::optional<fs::path> target = AskSaveTarget(ed);
  if (!target) return;
  if (!WriteTheme(ed, SaveKind::kDraft, *target)) return;
  ed.view.status[1] = kDraftSavedStatus;
  ed.view.status[2] = StoredCountText(s);
}

void MM_Child_SaveClick(Editor& ed) {
  if (ed.state.ThemePath.empty() || !MaySave(ed.state)) return MM_Child_SaveThemeClick(ed);
  SaveThemeAs(ed, ed.state.ThemePath);
}

bool SaveThemeAs(Editor& ed, const fs::path& target) {
  EditorState& s = ed.state;
  if (!MaySave(s)) {
    ed.ui.ShowMsg(SaveRefusal(s), Severity::kError);
    return false;
  }
  if (!WriteTheme(ed, SaveKind::kFinished, target)) return false;
  ed.view.status[1] = kThemeSavedStatus;
  return true;
}

}  // namespace ssf
