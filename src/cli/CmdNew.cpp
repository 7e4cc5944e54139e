// ssftool new (--model MODEL | --map FILE.rxt) -o OUT.ssf [options] [FILE ...]: a theme
// made from pictures, each file imported into the next theme file exactly as "Загрузить"
// would import it (with --fit, pictures of another size fitted instead of refused), or with --from PACKAGE.res from a resource package in one step.
// Nothing is written unless every file was taken.
#include <algorithm>
#include <optional>

#include "cli/CliTheme.h"
#include "cli/Commands.h"
#include "theme/ResourcePackage.h"
#include "theme/ThemeHeader.h"
#include "platform/PathText.h"

namespace ssf::cli {

namespace {

struct Options {
  std::string model;
  std::string map;
  std::string out;
  std::string from;  // a resource package to fill the theme from
  std::optional<std::string> author, name, version;
  int type = -1;
  std::vector<std::string> files;
  FitOptions fit;
};

Options Parse(const std::vector<std::string>& args) {
  static constexpr OptionSpec kOptions[] = {
      kModelOption, kMapOption, kOutputOption, kFitOption, kDitherOption, {"--from", kValueMissing},
      {"--author", kValueMissing}, {"--name", kValueMissing}, {"--version", kValueMissing}, {"--type", kValueMissing}};
  const ParsedArgs parsed = ParseArgs(args, {kOptions});
  Options o;
  o.fit = FitOptionsOf(parsed, true);
  o.model = parsed.Last(kModelOption.name).value_or("");
  o.map = parsed.Last(kMapOption.name).value_or("");
  o.out = parsed.Last(kOutputOption.name).value_or("");
  o.from = parsed.Last("--from").value_or("");
  o.author = parsed.Last("--author");
  o.name = parsed.Last("--name");
  o.version = parsed.Last("--version");
  if (const std::optional<std::string> t = parsed.Last("--type")) {
    if (*t != "0" && *t != "1") throw UsageError{TypeValueText(*t)};
    o.type = *t == "1" ? 1 : 0;
  }
  o.files = parsed.positional;
  if (o.model.empty() == o.map.empty()) throw UsageError{kNeedModelOrMap};
  if (o.out.empty()) throw UsageError{kNeedOutputTheme};
  if (!o.from.empty() && !o.files.empty()) throw UsageError{kNeedPackageOrFiles};
  return o;
}

// Writes a header text as the window's edit would take it after typing it over the default.
// The window shows at once what its field kept; here a cut text is said on stderr.
void SetHeaderFromEdit(Context& ctx, Theme& theme, const char* option, const HeaderField& field,
                       const std::string& text) {
  const std::string kept = CapEditText(HeaderText(theme, field), text, field.max_bytes);
  if (kept != text) {
    ctx.err << HeaderCutText(option, static_cast<int64_t>(field.max_bytes), kept) << "\n";
  }
  SetHeaderText(theme, field, kept);
}

}  // namespace

int CmdNew(Context& ctx, const std::vector<std::string>& args) {
  const Options o = Parse(args);
  Converted<OpenedTheme> made = o.map.empty() ? NewThemeForModel(o.model, ctx.maps_dir) : NewThemeForMap(PathFromUtf8(o.map));
  if (!made.value) {
    if (made.refusal) PrintRefusal(ctx, *made.refusal);
    return kExitFailed;
  }
  OpenedTheme& t = *made.value;
  if (o.files.size() > static_cast<size_t>(t.map.FilesCount)) {
    throw UsageError{TooManyFilesText(o.files.size(), t.map.FilesCount)};
  }
  if (o.type >= 0 && t.map.IsColorTheme) {
    ctx.err << kColorThemeHasNoType << "\n";
    return kExitFailed;
  }

  const ImportOptions options = ImportOptionsFor(o.fit);
  for (size_t k = 0; k < o.files.size(); ++k) {
    const TTHemeFiles& entry = t.map.ThemeFiles.at(k);
    Converted<ThemeFileBytes> converted = ConvertForThemeFile(PathFromUtf8(o.files[k]), entry, options);
    if (converted.value) {
      t.theme.NewFiles.at(k).f_file = std::move(converted.value->stored);
      continue;
    }
    ctx.err << NewFileIntoText(o.files[k], k, entry.f_type);
    if (converted.refusal) {
      ctx.err << "\n";
      PrintRefusal(ctx, *converted.refusal);
    } else {
      ctx.err << ThisKindNotLoadedText() << "\n";
    }
    return kExitFailed;
  }
  if (!o.from.empty()) {
    RequirePackageFile(PathFromUtf8(o.from));
    Converted<ResourceFiles> package = ReadResourcePackage(t.map, t.theme, PathFromUtf8(o.from));
    if (!package.value) {
      if (package.refusal) PrintRefusal(ctx, *package.refusal);
      return kExitFailed;
    }
    ApplyResourceFiles(t.theme, std::move(*package.value));
  }
  if (o.author) SetHeaderFromEdit(ctx, t.theme, "--author", kAuthorField, *o.author);
  if (o.name) SetHeaderFromEdit(ctx, t.theme, "--name", kNameField, *o.name);
  if (o.version) SetHeaderFromEdit(ctx, t.theme, "--version", kVersionField, *o.version);
  if (o.type >= 0) SetThemeType(t.theme, o.type);
  return SaveTheme(ctx, t, PathFromUtf8(o.out)) ? kExitOk : kExitFailed;
}

}  // namespace ssf::cli
