/*
 * Turns a severity into its message box caption; a value outside the enum gets empty text.
 */
#include "base/Ui.h"

namespace ssf {

const char* MsgCaption(Severity severity) {
  switch (severity) {
    case Severity::kError: return "Ошибка";
    case Severity::kWarning: return "Внимание";
    case Severity::kInformation: return "Информация";
  }
  return "";
}

}  // namespace ssf
