/*
 * Runs the theme check and copies its report, pending count and summary into view.Check. Deferred
 * results come back through StoreDeferredCheck and show on the next refresh.
 */
#include "editor/ThemeCheckView.h"

#include "editor/CheckSummary.h"
#include "editor/Editor.h"
#include "editor/EditorTexts.h"

namespace ssf {

void RefreshThemeCheck(Editor& ed, std::vector<DeferredCheck>* deferred) {
  EditorState& s = ed.state;
  ThemeCheckView& v = ed.view.Check;
  // Checks only while the page control is enabled and the theme holds at least one file. Otherwise
  // the cache is cleared, so no old report stays on screen.
  v.open = ed.view.PCtrl_enabled && s.Theme && !s.Theme->NewFiles.empty();
  if (v.open) {
    s.Check.Update(*s.Theme, s.Map, deferred);
  } else {
    s.Check.Clear();
  }
  v.report = s.Check.Report();
  v.pending = s.Check.Pending();
  v.summary = CheckSummaryText(v.report);
  if (v.pending > 0) {
    const std::string pending = PendingChecksText(v.pending);
    // For example, "Ошибок: 2" with one pending file gives "Ошибок: 2; Проверяется файлов: 1";
    // with no counts, only the pending text is shown.
    v.summary = v.summary.empty() ? pending : v.summary + "; " + pending;
  }
}

bool StoreDeferredCheck(EditorState& state, int index, uint64_t ticket, std::vector<CheckProblem> problems) {
  return state.Check.Store(index, ticket, std::move(problems));
}

}  // namespace ssf
