/*
 * Drives the dialog that copies colours between two colour files as a colour scheme workbook
 * directs. Button handlers fill a view model that the form shows: names, paths, copy captions, the
 * copy-enabled flag and a log. The handlers also store each chosen folder in the settings. The
 * accepted workbook is held in scheme_ from ChooseScheme until FormClose. Each click handler runs
 * inside Guarded, so an exception becomes an error message and the dialog stays open.
 */
#include "tools/colours/ColorsCopyTool.h"

#include <exception>

#include "base/MemoryShortage.h"
#include "base/SsfError.h"
#include "platform/PathText.h"

namespace ssf {

namespace {

// Settings keys under kColorsCopySection that hold the last folder used by each dialog.
constexpr char kSchemePathKey[] = "ColorSchemePath";
constexpr char kFirstPathKey[] = "FirstFilePath";
constexpr char kSecondPathKey[] = "SecondFilePath";

// Errors end the handler and go to the error report; what was done before stays.
template <typename Fn>
void Guarded(Ui& ui, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    ui.ShowMsg(ErrorText(e), Severity::kError);
  }
}

}  // namespace

ColorsCopyTool::ColorsCopyTool(Ui& ui, IniDocument& settings, WorkbookOpener open_workbook)
    : ui_(ui), settings_(settings), open_workbook_(std::move(open_workbook)) {}

void ColorsCopyTool::FormActivate() {
  // Clears what the dialog shows but keeps scheme_ and the stored paths.
  view_.scheme_name.clear();
  view_.first_name.clear();
  view_.second_name.clear();
  view_.first_to_second_caption.clear();
  view_.second_to_first_caption.clear();
  view_.copy_enabled = false;
  view_.log.clear();
}

void ColorsCopyTool::FormClose() { scheme_.reset(); }

void ColorsCopyTool::btn_OpenColorSchemeClick(std::string_view sender_name) {
  Guarded(ui_, [&] {
    // One handler serves the three open buttons, told apart by sender name. An unknown name opens
    // nothing but still rechecks the copy button.
    if (sender_name == "btn_OpenColorScheme") {
      ChooseScheme();
    } else if (sender_name == "btn_OpenFirstFile") {
      ChooseColorFile(true);
    } else if (sender_name == "btn_OpenSecondFile") {
      ChooseColorFile(false);
    }
    UpdateCopyEnabled();
  });
}

void ColorsCopyTool::ChooseScheme() {
  FileDialogRequest request;
  request.filter = kSchemeFilter;
  request.initial_dir = PathFromUtf8(settings_.ReadString(kColorsCopySection, kSchemePathKey));
  auto chosen = ui_.OpenDialog(request);
  if (!chosen) return;
  view_.log.clear();
  // A workbook that cannot be read stores nothing, and keeps the scheme accepted before.
  std::unique_ptr<Workbook> book = open_workbook_(chosen->path);
  // The folder is stored once the workbook has opened, even if the scheme is then rejected.
  settings_.WriteString(kColorsCopySection, kSchemePathKey, Utf8FromPath(chosen->path.parent_path()));
  ColorSchemeCheck check = CheckColorScheme(*book);
  if (!check.accepted) {
    // The copy buttons keep their captions, so they must keep the scheme those name.
    view_.log.push_back(check.error);
    return;
  }
  // Ownership passes to scheme_, which releases any scheme accepted before.
  scheme_ = std::move(book);
  view_.first_to_second_caption = CopyCaption(check.first_model, check.second_model);
  view_.second_to_first_caption = CopyCaption(check.second_model, check.first_model);
  view_.scheme_name = Utf8FromPath(chosen->path.filename());
  view_.scheme_path = chosen->path;
}

void ColorsCopyTool::ChooseColorFile(bool first) {
  const char* key = first ? kFirstPathKey : kSecondPathKey;
  FileDialogRequest request;
  request.filter = kColorFileFilter;
  request.initial_dir = PathFromUtf8(settings_.ReadString(kColorsCopySection, key));
  request.ask_overwrite = false;  // a name that does not exist yet may be given
  // A save dialog is used instead of an open dialog, so a copy target need not exist yet.
  auto chosen = ui_.SaveDialog(request);
  if (!chosen) return;
  view_.log.clear();
  (first ? view_.first_name : view_.second_name) = Utf8FromPath(chosen->path.filename());
  (first ? view_.first_path : view_.second_path) = chosen->path;
  settings_.WriteString(kColorsCopySection, key, Utf8FromPath(chosen->path.parent_path()));
}

void ColorsCopyTool::UpdateCopyEnabled() {
  // This only ever sets the flag; once all three names are set, the copy button stays enabled.
  if (!view_.scheme_name.empty() && !view_.first_name.empty() && !view_.second_name.empty()) {
    view_.copy_enabled = true;
  }
}

void ColorsCopyTool::btn_CopyFromFirstToSecondClick(std::string_view sender_name) {
  // One handler serves both copy buttons: the direction, and with it the caption, comes from the
  // sender name.
  Guarded(ui_, [&] {
    view_.log.clear();
    // Without an accepted scheme the click only clears the log.
    if (scheme_ == nullptr) return;
    const CopyDirection direction = CopyDirectionOf(sender_name);
    const std::string& caption = direction == CopyDirection::kSecondToFirst ? view_.second_to_first_caption
                                                                            : view_.first_to_second_caption;
    CopyColors(*scheme_, view_.first_path, view_.second_path, direction, caption, view_.log);
  });
}

}  // namespace ssf
