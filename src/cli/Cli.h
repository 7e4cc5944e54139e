#pragma once
// The command-line tool `ssftool`: main() calls Run(), which returns the exit code.
// Exit codes: 0 success, 1 refused or failed, 2 usage error.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/CliTexts.h"
#include "cli/TextOut.h"
#include "pictures/FitPicture.h"

namespace ssf::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct Context {
  std::filesystem::path maps_dir;  // --maps DIR, else ThemeMaps of the program's folder
  TextOut& out;
  TextOut& err;
};

// Thrown by a command for a bad command line; Run prints it with the usage and returns 2.
struct UsageError {
  std::string message;
};

using CommandFn = int (*)(Context& ctx, const std::vector<std::string>& args);

struct Command {
  const char* name;
  const char* usage;  // arguments after the command name
  const char* help;   // one line
  CommandFn fn;
};

int Run(const std::vector<std::string>& args, TextOut& out, TextOut& err);

}  // namespace ssf::cli

namespace ssf::cli {

// An option a command takes: its name and, for one with a value, what the usage error says
// when the value is missing ("после --size нужно WxH"); null for a flag.
struct OptionSpec {
  const char* name;
  const char* missing_value = nullptr;
};

// How a word that looks like an option (two characters or more starting with '-') but is none
// of the command's is refused: "неизвестный параметр 'X'" or "лишний аргумент 'X'".
enum class StrayOption { kUnknown, kExtra };

// What a command takes on its command line. Positional arguments past `max_positional` are
// refused as "лишний аргумент 'X'".
struct ArgsRule {
  std::span<const OptionSpec> options;
  size_t max_positional = SIZE_MAX;
  StrayOption stray = StrayOption::kUnknown;
};

// A command line taken apart: the options given, in order, and the other words.
struct ParsedArgs {
  std::vector<std::string> positional;
  std::vector<std::pair<std::string, std::string>> given;  // a flag's value is empty

  bool Has(std::string_view name) const;
  // The value of the last of the option's uses: a later one wins.
  std::optional<std::string> Last(std::string_view name) const;
  std::vector<std::string> All(std::string_view name) const;
};

// The one parser of every command's options; throws UsageError.
ParsedArgs ParseArgs(const std::vector<std::string>& args, const ArgsRule& rule);

// Options several commands share.
inline constexpr OptionSpec kOutputOption{"-o", kFileValueMissing};
inline constexpr OptionSpec kModelOption{"--model", kValueMissing};
inline constexpr OptionSpec kMapOption{"--map", kValueMissing};
inline constexpr OptionSpec kJsonOption{"--json"};
inline constexpr OptionSpec kFitOption{"--fit", kFitValueMissing};
inline constexpr OptionSpec kDitherOption{"--dither"};
inline constexpr OptionSpec kMaxErrorOption{"--max-error", kNumberValueMissing};

// The value of --max-error: the IFEG encoder's allowed error per channel, decimal digits
// (leading zeros allowed, as in 08 or 007) worth 0 to 8. The help and the refusal say it in
// the words of kMaxErrorRule (the manual page in its English ones).
uint32_t ParseMaxError(const std::string& value);

// "--fit crop|pad|stretch" and "--dither": how imported pictures of another size are fitted
// (no mode: refused as the editor refuses them, or the command's own default).
struct FitOptions {
  std::optional<FitMode> mode;
  bool dither = false;
};
// Where a picture is fitted only when asked, --dither alone is refused (`dither_needs_fit`).
FitOptions FitOptionsOf(const ParsedArgs& args, bool dither_needs_fit);

}  // namespace ssf::cli
