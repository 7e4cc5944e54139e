// ssftool copy-colors SCHEME FIRST.tab SECOND.tab [--reverse]: the colour copy tool
// without its window. Prints the log as the window shows it.
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "tools/colours/ColorsCopy.h"
#include "tools/workbook/Workbook.h"
#include "platform/PathText.h"

namespace ssf::cli {

int CmdCopyColors(Context& ctx, const std::vector<std::string>& args) {
  static constexpr OptionSpec kReverse{"--reverse"};
  static constexpr OptionSpec kOptions[] = {kReverse};
  const ParsedArgs parsed = ParseArgs(args, {kOptions});
  const std::vector<std::string>& files = parsed.positional;
  const bool reverse = parsed.Has(kReverse.name);
  if (files.size() != 3) throw UsageError{kNeedSchemeAndColorFiles};

  std::unique_ptr<Workbook> scheme = OpenWorkbook(PathFromUtf8(files[0]));
  // A scheme the check refuses stops the command, with the reason on the error stream, before
  // either colour file is touched.
  ColorSchemeCheck check = CheckColorScheme(*scheme);
  if (!check.accepted) {
    ctx.err << check.error << "\n";
    return kExitFailed;
  }
  // With --reverse the caption names the two models in swapped order, and the copy runs from the
  // second file to the first.
  std::string caption = reverse ? CopyCaption(check.second_model, check.first_model)
                                : CopyCaption(check.first_model, check.second_model);
  const CopyDirection direction = reverse ? CopyDirection::kSecondToFirst : CopyDirection::kFirstToSecond;
  std::vector<std::string> log;
  // The log is printed even when CopyColors throws, so the lines logged before the failure are
  // still shown. The exception is then rethrown.
  try {
    CopyColors(*scheme, PathFromUtf8(files[1]), PathFromUtf8(files[2]), direction, caption, log);
  } catch (...) {
    for (const std::string& line : log) ctx.out << line << "\n";
    throw;
  }
  for (const std::string& line : log) ctx.out << line << "\n";
  return kExitOk;
}

}  // namespace ssf::cli
