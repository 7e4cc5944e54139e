#pragma once
// The theme check as the window shows it: the tree's marks, the page "Обзор", the status
// bar's summary and the dialog "Проверить тему" all take this one report.
#include <cstdint>
#include <string>
#include <vector>

#include "theme/ThemeCheck.h"

namespace ssf {

struct Editor;
struct EditorState;

struct ThemeCheckView {
  // A theme with files is open and shown: the check runs and "Проверить тему" is offered.
  bool open = false;
  ThemeCheckReport report;
  int pending = 0;  // files whose slow check has not come back
  // "Ошибок: 2; Проверяется файлов: 1": the counts, then the files still being checked;
  // empty when there is nothing to say.
  std::string summary;
};

// Checks the open theme again, only the files changed since the last time (the cache is
// state.Check), and fills view.Check. With `deferred`, files slow to check are appended to
// it for another thread; their results come back through StoreDeferredCheck.
void RefreshThemeCheck(Editor& ed, std::vector<DeferredCheck>* deferred);

// Takes the result of a deferred check; false when the file changed since it was asked for.
// The next refresh shows it.
bool StoreDeferredCheck(EditorState& state, int index, uint64_t ticket, std::vector<CheckProblem> problems);

}  // namespace ssf
