/*
 * Splits a command's words into options and positional arguments by the command's ArgsRule, and
 * turns option values into typed settings. ParseArgs walks the words once and keeps each option in
 * the order given, with its value. ParsedArgs::Last, All and Has then read that one list: Last
 * lets a later use of a repeated option win, and All keeps every use. Every refusal is a
 * UsageError carrying a text from CliTexts. ParseMaxError and FitOptionsOf read values already
 * split out by ParseArgs, so they run after it.
 */
#include <algorithm>

#include "cli/Cli.h"
#include "ifeg/Ifeg.h"

namespace ssf::cli {

bool ParsedArgs::Has(std::string_view name) const {
  return std::any_of(given.begin(), given.end(), [&](const auto& g) { return g.first == name; });
}

std::optional<std::string> ParsedArgs::Last(std::string_view name) const {
  std::optional<std::string> value;
  for (const auto& [n, v] : given) {
    if (n == name) value = v;
  }
  return value;
}

std::vector<std::string> ParsedArgs::All(std::string_view name) const {
  std::vector<std::string> values;
  for (const auto& [n, v] : given) {
    if (n == name) values.push_back(v);
  }
  return values;
}

ParsedArgs ParseArgs(const std::vector<std::string>& args, const ArgsRule& rule) {
  ParsedArgs parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" is a name, as for most tools.
    const bool option_like = a.size() > 1 && a[0] == '-';
    const auto declared = std::find_if(rule.options.begin(), rule.options.end(),
                                   [&](const OptionSpec& o) { return a == o.name; });
    if (option_like && declared != rule.options.end()) {
      if (!declared->missing_value) {
        parsed.given.emplace_back(a, std::string());
        continue;
      }
      if (i + 1 >= args.size()) throw UsageError{ValueMissingText(a, declared->missing_value)};
      // The next word is taken as the value even when it starts with '-', so "-o -x" gives "-o"
      // the value "-x".
      parsed.given.emplace_back(a, args[++i]);
    } else if (option_like) {
      throw UsageError{rule.stray == StrayOption::kUnknown ? UnknownOptionText(a) : ExtraArgumentText(a)};
    } else if (parsed.positional.size() >= rule.max_positional) {
      throw UsageError{ExtraArgumentText(a)};
    } else {
      parsed.positional.push_back(a);
    }
  }
  return parsed;
}

uint32_t ParseMaxError(const std::string& value) {
  static_assert(kIfgMaxError == 8, "kMaxErrorRule names the largest error");
  // Leading zeros are stripped before the range check: "008" leaves "8" and passes, "09" leaves
  // "9" and is refused, and "000" leaves nothing and gives 0.
  const size_t first = value.find_first_not_of('0');
  const std::string significant = first == std::string::npos ? "" : value.substr(first);
  if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos || significant.size() > 1 ||
      (significant.size() == 1 && significant[0] > '8')) {
    throw UsageError{MaxErrorValueText(value)};
  }
  return significant.empty() ? 0 : static_cast<uint32_t>(significant[0] - '0');
}

FitOptions FitOptionsOf(const ParsedArgs& args, bool dither_needs_fit) {
  FitOptions fit;
  if (const std::optional<std::string> mode = args.Last(kFitOption.name)) {
    fit.mode = ParseFitMode(*mode);
    if (!fit.mode) throw UsageError{FitValueText(*mode)};
  }
  fit.dither = args.Has(kDitherOption.name);
  if (dither_needs_fit && fit.dither && !fit.mode) throw UsageError{kDitherNeedsFit};
  return fit;
}

}  // namespace ssf::cli
