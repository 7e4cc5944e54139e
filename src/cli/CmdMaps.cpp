#include "cli/Commands.h"
#include "theme/ThemeMap.h"
#include "platform/PathText.h"

namespace ssf::cli {

int CmdMaps(Context& ctx, const std::vector<std::string>& args) {
  ParseArgs(args, {{}, 0, StrayOption::kExtra});
  const std::vector<ListedMap> maps = ListThemeMapFiles(ctx.maps_dir);
  if (maps.empty()) {
    ctx.err << NoMapsText(Utf8FromPath(ctx.maps_dir)) << "\n";
    return kExitFailed;
  }
  for (const ListedMap& m : maps) ctx.out << m.model << '\t' << Utf8FromPath(m.path.filename()) << '\n';
  return kExitOk;
}

}  // namespace ssf::cli
