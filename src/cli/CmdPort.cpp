// ssftool port THEME.ssf (--model MODEL | --map FILE.rxt) -o OUT.ssf [--fit crop|pad|stretch]
// [--dither] [--fill INDEX=FILE]... [--json]: carries a theme to another phone model. Each
// target theme file takes its paired source file (or a --fill file, imported as `replace`
// imports it); the theme is written only when every target file is filled.
#include <charconv>
#include <map>
#include <nlohmann/json.hpp>

#include "cli/CliTheme.h"
#include "cli/CliUi.h"
#include "cli/Commands.h"
#include "theme/ThemePort.h"
#include "platform/PathText.h"

namespace ssf::cli {

namespace {

struct Options {
  std::string theme;
  std::string model;
  std::string map;
  std::string out;
  FitChoice fit;
  std::map<std::string, std::string> fills;  // index as given -> file, in index order once parsed
  bool json = false;
};

Options Parse(const std::vector<std::string>& args) {
  static constexpr OptionSpec kFill{"--fill", kValueMissing};
  static constexpr OptionSpec kOptions[] = {kModelOption, kMapOption,    kOutputOption, kFitOption,
                                            kDitherOption, kJsonOption, kFill};
  const ParsedArgs parsed = ParseArgs(args, {kOptions, 1});
  Options o;
  // A port always fits pictures of another size, by cropping unless told otherwise.
  const FitOptions fit = FitOptionsOf(parsed, false);
  o.fit = FitChoice{fit.mode.value_or(FitMode::kCrop), fit.dither};
  o.model = parsed.Last(kModelOption.name).value_or("");
  o.map = parsed.Last(kMapOption.name).value_or("");
  o.out = parsed.Last(kOutputOption.name).value_or("");
  o.json = parsed.Has(kJsonOption.name);
  for (const std::string& fill : parsed.All(kFill.name)) {
    const size_t eq = fill.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == fill.size()) {
      throw UsageError{FillValueText(fill)};
    }
    o.fills[fill.substr(0, eq)] = fill.substr(eq + 1);
  }
  if (!parsed.positional.empty()) o.theme = parsed.positional[0];
  if (o.theme.empty()) throw UsageError{kNeedThemeFile};
  if (o.model.empty() == o.map.empty()) throw UsageError{kNeedModelOrMap};
  if (o.out.empty()) throw UsageError{kNeedOutputTheme};
  return o;
}

struct Line {
  std::optional<int> source;
  std::string action;  // "copy", "convert", "fill", "none"
  std::string what;
};

const char* ActionName(CarryAction action) {
  switch (action) {
    case CarryAction::kCopy: return "copy";
    case CarryAction::kConvert: return "convert";
    case CarryAction::kNone: break;
  }
  return "none";
}

}  // namespace

int CmdPort(Context& ctx, const std::vector<std::string>& args) {
  const Options o = Parse(args);
  std::optional<OpenedTheme> from = OpenTheme(ctx, PathFromUtf8(o.theme));
  if (!from) return kExitFailed;
  Converted<OpenedTheme> made = o.map.empty() ? NewThemeForModel(o.model, ctx.maps_dir) : NewThemeForMap(PathFromUtf8(o.map));
  if (!made.value) {
    if (made.refusal) PrintRefusal(ctx, *made.refusal);
    return kExitFailed;
  }
  OpenedTheme& to = *made.value;

  std::map<int, std::string> fills;
  for (const auto& [index, file] : o.fills) fills[ParseFileIndex(index, to.map.FilesCount)] = file;

  const std::vector<PortPair> pairs = PairThemeFiles(from->map, to.map);
  std::vector<std::optional<int>> sources = PairedSources(pairs);
  for (const auto& fill : fills) {
    if (fill.first < static_cast<int>(sources.size())) sources[static_cast<size_t>(fill.first)].reset();
  }
  std::optional<PortedTheme> ported = PortTheme(from->theme, from->map, to.map, sources, o.fit);
  to.theme = std::move(ported->theme);

  std::vector<Line> lines;
  for (size_t k = 0; k < ported->files.size(); ++k) {
    const CarriedFile& carried = ported->files[k];
    const std::optional<int> source = sources[k];
    const std::string named = source ? std::to_string(*source) + " " + ThemeFilePath(from->map, *source) : "";
    if (carried.action == CarryAction::kNone) {
      lines.push_back({source, "none", PortNotFilledText(named, carried.what)});
    } else {
      lines.push_back({source, ActionName(carried.action), PortCarriedText(named, carried.what)});
    }
  }

  ImportOptions import;
  import.fit.always = o.fit;
  for (const auto& [k, file] : fills) {
    const TTHemeFiles& entry = to.map.ThemeFiles.at(static_cast<size_t>(k));
    Converted<ThemeFileBytes> converted = ConvertForThemeFile(file, entry, import);
    Line& line = lines.at(static_cast<size_t>(k));
    line.source.reset();
    if (converted.value) {
      to.theme.NewFiles.at(static_cast<size_t>(k)).f_file = std::move(converted.value->stored);
      line.action = "fill";
      line.what = PortFilledText(file);
    } else {
      line.action = "none";
      line.what = PortFillRefusedText(
          file, converted.refusal ? ForTerminal(converted.refusal->text) : FileKindNotLoadedText(entry.f_type));
    }
  }

  std::vector<int> unfilled;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].action == "none") unfilled.push_back(static_cast<int>(k));
  }
  const bool written = unfilled.empty() && SaveTheme(ctx, to, PathFromUtf8(o.out));

  if (o.json) {
    using Json = nlohmann::ordered_json;
    Json j;
    j["theme"] = o.theme;
    j["out"] = o.out;
    j["written"] = written;
    j["files"] = Json::array();
    for (size_t k = 0; k < lines.size(); ++k) {
      const Line& l = lines[k];
      j["files"].push_back({{"index", k},
                            {"path", ThemeFilePath(to.map, static_cast<int>(k))},
                            {"source", l.source ? Json(*l.source) : Json(nullptr)},
                            {"source_path", l.source ? Json(ThemeFilePath(from->map, *l.source)) : Json(nullptr)},
                            {"action", l.action},
                            {"what", l.what}});
    }
    j["unfilled"] = unfilled;
    ctx.out << j.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
  } else {
    for (size_t k = 0; k < lines.size(); ++k) {
      ctx.out << k << '\t' << ThemeFilePath(to.map, static_cast<int>(k)) << '\t' << lines[k].what << "\n";
    }
  }
  if (!unfilled.empty()) {
    ctx.err << PortNotWrittenText(unfilled) << "\n";
  }
  return written ? kExitOk : kExitFailed;
}

}  // namespace ssf::cli
