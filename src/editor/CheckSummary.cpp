/*
 * Turns a theme check report's error and warning counts into its summary text.
 */
#include "editor/CheckSummary.h"
#include "editor/EditorTexts.h"

namespace ssf {

std::string CheckSummaryText(const ThemeCheckReport& report) {
  return ProblemCountsText(report.Errors(), report.Warnings());
}

}  // namespace ssf
