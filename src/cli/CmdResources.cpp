// export-res and import-res: a theme's files as a resource package and back.
#include <optional>

#include "base/FileIO.h"
#include "cli/CliTheme.h"
#include "cli/Commands.h"
#include "theme/ResourcePackage.h"
#include "platform/PathText.h"

namespace ssf::cli {

namespace fs = std::filesystem;

int CmdExportRes(Context& ctx, const std::vector<std::string>& args) {
  if (args.size() != 2) throw UsageError{kNeedThemeAndPackage};
  const std::optional<OpenedTheme> t = OpenTheme(ctx, PathFromUtf8(args[0]));
  if (!t) return kExitFailed;
  const fs::path descriptor = ForceExtension(PathFromUtf8(args[1]), ".res");
  ExportResourcePackage(t->map, t->theme, descriptor);
  ctx.out << ExportedText(ResourceNodes(t->map, t->theme).size(), Utf8FromPath(descriptor),
                          Utf8FromPath(descriptor.parent_path() / kResFolder))
          << "\n";
  return kExitOk;
}

int CmdImportRes(Context& ctx, const std::vector<std::string>& args) {
  static constexpr OptionSpec kOptions[] = {kOutputOption};
  const ParsedArgs parsed = ParseArgs(args, {kOptions});
  const std::vector<std::string>& files = parsed.positional;
  const std::string out_arg = parsed.Last(kOutputOption.name).value_or("");
  if (files.size() != 2) throw UsageError{kNeedThemeAndPackage};

  const FileLock lock = LockFileForUpdate(PathFromUtf8(files[0]));  // held until the save, as replace does
  std::optional<OpenedTheme> t = OpenTheme(ctx, PathFromUtf8(files[0]));
  if (!t) return kExitFailed;
  RequirePackageFile(files[1]);
  Converted<ResourceFiles> package = ReadResourcePackage(t->map, t->theme, files[1]);
  if (!package.value) {
    if (package.refusal) PrintRefusal(ctx, *package.refusal);
    return kExitFailed;
  }
  ApplyResourceFiles(t->theme, std::move(*package.value));

  // Saved as the editor saves: refused while a theme file is missing, atomic in place.
  const fs::path target = ForceExtension(out_arg.empty() ? PathFromUtf8(files[0]) : PathFromUtf8(out_arg), ".ssf");
  if (!SaveTheme(ctx, *t, target)) return kExitFailed;
  ctx.out << ImportedText(t->theme.StoredFiles(), t->map.FilesCount, Utf8FromPath(target)) << "\n";
  return kExitOk;
}

}  // namespace ssf::cli
