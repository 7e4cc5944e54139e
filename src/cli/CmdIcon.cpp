// ssftool icon THEME.ssf get OUT | set FILE | clear [-o OUT.ssf]: the theme icon as the
// icon's menu handles it. "get" writes the format of OUT's extension; "set" and "clear"
// save the theme (in place, atomically, unless -o names another file).
#include "base/FileIO.h"
#include "cli/CliTheme.h"
#include "cli/Commands.h"
#include "theme/ExportFormats.h"
#include "theme/PictureCodecs.h"
#include "theme/ThemeHeader.h"
#include "platform/PathText.h"

namespace ssf::cli {

int CmdIcon(Context& ctx, const std::vector<std::string>& args) {
  static constexpr OptionSpec kOptions[] = {kOutputOption};
  const ParsedArgs parsed = ParseArgs(args, {kOptions});
  const std::vector<std::string>& pos = parsed.positional;
  const std::string out = parsed.Last(kOutputOption.name).value_or("");
  if (pos.size() < 2) throw UsageError{kNeedThemeAndIconAction};
  const std::string& action = pos[1];
  const size_t want = action == "clear" ? 2 : 3;
  if ((action != "get" && action != "set" && action != "clear") || pos.size() != want) {
    throw UsageError{kNeedIconAction};
  }
  if (action == "get" && !out.empty()) throw UsageError{kOutputOnlyForSetAndClear};
  std::optional<PictureFormat> as;
  if (action != "clear") {
    as = FormatOfFileName(Utf8FromPath(PathFromUtf8(pos[2]).filename()), IconFormats());
    if (!as) {
      throw UsageError{IconExtensionText(action == "get" ? "OUT" : "FILE", ExtensionList(IconFormats(), ", ", kLastListSeparator))};
    }
  }

  // Held until the save: another ssftool (or the editor) saving this theme meanwhile
  // would otherwise lose its change or this one.
  const FileLock lock = LockFileForUpdate(PathFromUtf8(pos[0]));
  std::optional<OpenedTheme> t = OpenTheme(ctx, PathFromUtf8(pos[0]));
  if (!t) return kExitFailed;
  if (!HasIconArea(t->theme, t->map)) {
    ctx.err << kNoIconAreaText << "\n";
    return kExitFailed;
  }
  if (action == "get") {
    WriteFileAtomic(PathFromUtf8(pos[2]), IconFileBytes(t->theme, Image{}, *as));
    return kExitOk;
  }
  if (action == "set") {
    Converted<Image> picture = ConvertIconPicture(PathFromUtf8(pos[2]));
    if (!picture.value) {
      if (picture.refusal) PrintRefusal(ctx, *picture.refusal);
      return kExitFailed;
    }
    SetThemeIcon(t->theme, *picture.value);
  } else {
    ClearThemeIcon(t->theme);
  }
  return SaveTheme(ctx, *t, PathFromUtf8(out.empty() ? pos[0] : out)) ? kExitOk : kExitFailed;
}

}  // namespace ssf::cli
