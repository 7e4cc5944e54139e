// ssftool extract THEME.ssf INDEX OUT: writes one theme file as "Сохранить" would, the
// format chosen by OUT's extension.
#include <algorithm>
#include <charconv>

#include "base/FileIO.h"
#include "cli/CliTheme.h"
#include "cli/Commands.h"
#include "theme/ExportFormats.h"
#include "theme/FileKind.h"
#include "theme/PictureCodecs.h"
#include "platform/PathText.h"

namespace ssf::cli {

int CmdExtract(Context& ctx, const std::vector<std::string>& args) {
  if (args.size() != 3) throw UsageError{kNeedExtractArguments};
  const std::string& theme = args[0];
  const std::string& index_text = args[1];
  const std::filesystem::path out = PathFromUtf8(args[2]);
  int index = -1;
  auto [end, ec] = std::from_chars(index_text.data(), index_text.data() + index_text.size(), index);
  if (ec != std::errc() || end != index_text.data() + index_text.size() || index < 0) {
    throw UsageError{IndexValueText(index_text)};
  }

  const std::optional<OpenedTheme> opened = OpenTheme(ctx, theme);
  if (!opened) return kExitFailed;
  const TTHemeFiles* found = opened->map.Entry(index);
  const TThemeNewFiles* held = opened->theme.Slot(index);
  if (!found || !held) {
    ctx.err << ExtractNoSuchFileText(index, std::min(opened->map.ThemeFiles.size(), opened->theme.NewFiles.size()))
            << "\n";
    return kExitFailed;
  }
  const TTHemeFiles& entry = *found;
  const TThemeNewFiles& slot = *held;
  const std::span<const PictureFormat> formats = ExportFormats(KindOf(entry.f_type));
  const std::string extensions = ExtensionList(formats, " ", " ");
  if (formats.empty()) {
    ctx.err << ExtractKindNotWrittenText(index, entry.f_type) << "\n";
    return kExitFailed;
  }
  const std::optional<PictureFormat> as = FormatOfExtension(Utf8FromPath(out.extension()), formats);
  if (!as) {
    throw UsageError{ExtractExtensionText(entry.f_type, extensions, Utf8FromPath(out.extension()))};
  }
  if (!slot.Present()) {
    ctx.err << ExtractFileAbsentText(index) << "\n";
    return kExitFailed;
  }
  const PreviewPicture preview =
      ExportsFromPicture(*as) ? MakePreviewPicture(slot.f_file, entry) : PreviewPicture{};
  WriteFileAtomic(out, ExportThemeFileBytes(entry.f_type, *as, preview, slot.f_file));
  return kExitOk;
}

}  // namespace ssf::cli
