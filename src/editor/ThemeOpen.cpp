#include "base/SsfError.h"
#include "editor/Editor.h"
#include "editor/ThemeInstall.h"
#include "editor/ThemeMapLoader.h"
#include "theme/ThemeLifeCycle.h"
#include "platform/PathText.h"

namespace ssf {

namespace {

namespace fs = std::filesystem;

// The window without a theme: nothing of the failed file can be browsed or saved.
void ShowNoTheme(Editor& ed, const std::string& panel0, const std::string& panel1) {
  ed.state.Map.Tree.Clear();
  ed.view.TV_selected = -1;
  ed.view.PCtrl_enabled = false;
  ed.view.PCtrl_page = 0;
  ed.view.status = {panel0, panel1, ""};
  ed.view.MM_Child_SaveTheme_enabled = false;
}

}  // namespace

void OpenThemeFile(Editor& ed, const fs::path& path) {
  // Read before anything changes: a file that cannot be read, is too large, or whose map
  // stops part way leaves the open theme as it was.
  ThemeOutcome opened = OpenThemeContainer(path, ed.maps_dir, ed.state.MapInherited);
  const std::string name = Utf8FromPath(path.filename());
  if (opened.theme) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    const std::string title = name + " [" + Utf8FromPath(opened.map->path.filename()) + "]";
    InstallTheme(ed, ArrivedTheme{std::move(*opened.map), std::move(*opened.theme), ec ? path : absolute,
                                  opened.stamp, false, title, kThemeLoadedStatus});
    return;
  }
  // From here the previous theme is given up, as a failed open leaves no theme to browse.
  GiveUpTheme(ed.state);
  // The map read stays, with its report when it has errors.
  if (opened.map) InstallThemeMap(ed.state, ed.view, ed.ui, std::move(*opened.map));
  const Refusal& refusal = *opened.refusal;
  switch (refusal.reason) {
    case RefusalReason::kNoMap:
      ShowNoTheme(ed, kErrorStatus1, kNoMapStatus);
      return;
    case RefusalReason::kDamaged:
      // A container shorter than its header and size table declare: the window keeps no
      // half-read theme and the error names the file and the missing region.
      ShowNoTheme(ed, name, kBrokenStructureStatus);
      throw SsfError(refusal.text);
    case RefusalReason::kBadTheme:
      ShowNoTheme(ed, name, refusal.details);
      ShowRefusal(ed.ui, refusal);
      return;
    default:
      return;  // a map with errors has shown its report
  }
}

}  // namespace ssf
