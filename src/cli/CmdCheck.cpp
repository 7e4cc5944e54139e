/*
 * Checks one theme file and reports its problems. Without the JSON option it prints tab-separated
 * lines and a summary; with it, one indented JSON object. The theme is opened with OpenTheme and
 * checked with CheckTheme. The exit code is failure when the theme cannot be opened or when the
 * check finds any error; warnings alone still give success.
 */
#include <nlohmann/json.hpp>

#include "base/Cp1251.h"
#include "cli/CliTheme.h"
#include "cli/CliUi.h"
#include "cli/Commands.h"
#include "theme/ThemeCheck.h"
#include "theme/ThemeHeader.h"
#include "platform/PathText.h"

namespace ssf::cli {

int CmdCheck(Context& ctx, const std::vector<std::string>& args) {
  static constexpr OptionSpec kOptions[] = {kJsonOption};
  const ParsedArgs parsed = ParseArgs(args, {kOptions, 1, StrayOption::kExtra});
  if (parsed.positional.empty() || parsed.positional[0].empty()) throw UsageError{kNeedThemeFile};
  const std::string& file = parsed.positional[0];
  const bool json = parsed.Has(kJsonOption.name);

  using Json = nlohmann::ordered_json;
  std::optional<OpenedTheme> t;
  if (!json) {
    t = OpenTheme(ctx, PathFromUtf8(file));
    if (!t) return kExitFailed;
  } else {
    // A reader of the JSON gets an object in every case: the reason is its "error".
    std::string error;
    // In JSON mode an exception from opening is caught, so the JSON object is still printed. The
    // reason also goes to the error stream, as OpenTheme does with a refusal.
    try {
      t = OpenTheme(ctx, PathFromUtf8(file), &error);
    } catch (const std::exception& e) {
      error = e.what();
      ctx.err << error << "\n";
    }
    if (!t) {
      Json j;
      j["theme"] = file;
      j["error"] = ForTerminal(error);
      ctx.out << j.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
      return kExitFailed;
    }
  }
  const ThemeCheckReport report = CheckTheme(t->theme, t->map);
  const int errors = report.Errors();
  const int warnings = report.Warnings();

  if (json) {
    Json j;
    j["theme"] = file;
    j["model"] = Cp1251ToUtf8(ThemeModel(t->theme));
    j["map"] = Utf8FromPath(t->map_path.filename());
    j["files"] = t->map.FilesCount;
    j["problems"] = Json::array();
    for (const CheckProblem& p : report.problems) {
      // A negative index means the problem belongs to no single theme file. It becomes null here
      // and "-" in the text output.
      j["problems"].push_back({{"index", p.index < 0 ? Json(nullptr) : Json(p.index)},
                               {"path", p.path},
                               {"kind", CheckKindName(p.kind)},
                               {"severity", CheckSeverityName(p.severity)},
                               {"problem", p.text}});
    }
    // Captions and paths may hold bytes that are not UTF-8: they become U+FFFD, not an error.
    ctx.out << j.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
  } else {
    for (const CheckProblem& p : report.problems) {
      // Each line holds the index, the path, and then the problem text, with the warning prefix
      // only for warnings. Path and text are escaped so they cannot break the columns.
      ctx.out << (p.index < 0 ? std::string("-") : std::to_string(p.index)) << '\t' << ForColumn(p.path) << '\t'
              << (p.severity == CheckSeverity::kWarning ? kWarningPrefix : "") << ForColumn(p.text) << "\n";
    }
    ctx.out << CheckSummaryText(t->map.FilesCount, errors, warnings) << "\n";
  }
  return errors == 0 ? kExitOk : kExitFailed;
}

}  // namespace ssf::cli
