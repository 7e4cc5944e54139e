#pragma once
// What an operation that checks its input returns instead of asking or telling the user.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "base/Ui.h"

namespace ssf {

// Why something was refused, where a caller acts on more than the text: the window picks its
// status bar by it. Code never tells refusals apart by their texts.
enum class RefusalReason {
  kOther,
  kNoMap,           // no map names the theme's phone model
  kMapErrors,       // the map has errors; the text is its report
  kBadTheme,        // the container does not fit its map (signature, offsets)
  kDamaged,         // the container is cut short of what its header declares
  kMissingFiles,    // a finished theme was to be saved with theme files absent
  kOtherTheme,      // a resource package made for another model or file count
};

// Why an input was not taken: how grave (the window's message box) and its text;
// the reason, the file it concerns (when one) and details a caller may show apart from the
// text (for kBadTheme the status text naming the fault).
struct Refusal {
  Severity severity = Severity::kWarning;
  std::string text;
  RefusalReason reason = RefusalReason::kOther;
  std::filesystem::path file;
  std::string details;

  Refusal() = default;
  Refusal(Severity severity_, std::string text_, RefusalReason reason_ = RefusalReason::kOther,
          std::filesystem::path file_ = {}, std::string details_ = {})
      : severity(severity_), text(std::move(text_)), reason(reason_), file(std::move(file_)), details(std::move(details_)) {}
};

// Shows a refusal in a message box of its severity.
inline void ShowRefusal(Ui& ui, const Refusal& refusal) { ui.ShowMsg(refusal.text, refusal.severity); }

// The value, or a refusal, or neither when the input was passed over without a word (an
// extension a kind does not take, a question the user cancelled).
template <typename T>
struct Converted {
  std::optional<T> value;
  std::optional<Refusal> refusal;
};

}  // namespace ssf
