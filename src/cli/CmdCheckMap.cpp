#include <nlohmann/json.hpp>

#include <cstdio>
#include <optional>

#include "base/Cp1251.h"
#include "base/FileIO.h"
#include "base/Limits.h"
#include "base/SsfError.h"
#include "cli/CliUi.h"
#include "cli/Commands.h"
#include "theme/ThemeMap.h"
#include "platform/PathText.h"

namespace ssf::cli {

namespace {

std::string Hex(int32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(v));
  return buf;
}

// A theme map is text: control bytes other than tab and line ends mean a picture or another
// binary file, whose "lines" would only fill the terminal with noise.
void RefuseBinaryFile(const std::filesystem::path& path) {
  const Bytes bytes = ReadWholeFile(path, kMaxTextFileSize);
  int line = 1;
  for (uint8_t b : bytes) {
    if (b == '\n') ++line;
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') {
      throw SsfError(NotTextMapText(Utf8FromPath(path), line));
    }
  }
}

}  // namespace

namespace {

using Json = nlohmann::ordered_json;

void PrintJson(Context& ctx, const Json& j) {
  // Captions may hold bytes that are not UTF-8: they become U+FFFD, not an error.
  ctx.out << j.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
}

// One object in every case, as `check --json` gives: the map's values and its errors by line
// and kind, or the reason it could not be read as "error".
int CheckMapAsJson(Context& ctx, const std::filesystem::path& path) {
  Json j;
  j["map"] = Utf8FromPath(path.filename());
  std::optional<ParsedThemeMap> parsed;
  try {
    RefuseBinaryFile(path);
    parsed = ReadThemeMap(path);
  } catch (const SsfError& e) {
    ctx.err << e.what() << "\n";
    j["error"] = ForTerminal(e.what());
    PrintJson(ctx, j);
    return kExitFailed;
  }
  const ThemeMap& map = parsed->map;
  j["model"] = Cp1251ToUtf8(map.SignMobile);
  j["files"] = map.FilesCount;
  j["errors"] = Json::array();
  for (const MapError& e : parsed->errors) {
    j["errors"].push_back({{"line", e.line == 0 ? Json(nullptr) : Json(e.line)},
                           {"kind", MapErrorKindName(e.kind)},
                           {"text", e.text}});
  }
  j["more_errors"] = parsed->more_errors;
  PrintJson(ctx, j);
  return parsed->errors.empty() ? kExitOk : kExitFailed;
}

}  // namespace

int CmdCheckMap(Context& ctx, const std::vector<std::string>& args) {
  static constexpr OptionSpec kOptions[] = {kJsonOption};
  const ParsedArgs cmdline = ParseArgs(args, {kOptions, 1, StrayOption::kExtra});
  if (cmdline.positional.empty() || cmdline.positional[0].empty()) throw UsageError{kNeedMapFile};
  const std::string& file = cmdline.positional[0];
  const bool json = cmdline.Has(kJsonOption.name);
  const std::filesystem::path path = PathFromUtf8(file);
  if (json) return CheckMapAsJson(ctx, path);
  RefuseBinaryFile(path);
  // An unreadable map or a stray /GROUP throws: Run prints it.
  const ParsedThemeMap parsed = ReadThemeMap(path);
  if (!parsed.errors.empty()) {
    ctx.out << ForTerminal(MapErrorReport(Utf8FromPath(path.filename()), parsed.errors, parsed.more_errors));
    return kExitFailed;
  }
  const ThemeMap& map = parsed.map;
  ctx.out << MapSummaryText(Utf8FromPath(path.filename()), Cp1251ToUtf8(map.SignMobile), map.FilesCount,
                          Hex(map.FilesTable), Hex(map.FilesStart), map.HasIcon, map.IsColorTheme)
          << "\n";
  return kExitOk;
}

}  // namespace ssf::cli
