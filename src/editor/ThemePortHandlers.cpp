/*
 * Handlers behind the dialog that carries the open theme to another model's map. PortModels lists
 * the models, and ProposePort reads the chosen map and pairs its files with the current ones. The
 * Port*Text functions fill the dialog's rows from that proposal. ApplyPort then carries the files
 * and installs the result as a new theme. Each step reads the chooser list state.Maps and the open
 * theme, so a proposal only makes sense against the state it was made from.
 */
#include "editor/ThemePortHandlers.h"

#include "base/Cp1251.h"
#include "base/SsfError.h"
#include "editor/MainFormHandlers.h"
#include "editor/ThemeInstall.h"
#include "platform/PathText.h"

namespace ssf {
namespace {

// A COLORTAB entry shows its size, e.g. "COLORTAB 512". A picture kind shows its sides, e.g. "JPG
// 176x220". Any other kind shows the type alone.
std::string KindText(const TTHemeFiles& e) {
  if (e.f_type == "COLORTAB") return e.f_type + " " + std::to_string(e.f_size);
  if (IsPictureKind(KindOf(e.f_type))) return e.f_type + " " + std::to_string(e.f_width) + "x" + std::to_string(e.f_height);
  return e.f_type;
}

}  // namespace

std::vector<std::string> PortModels(Editor& ed) {
  ListThemeMaps(ed);
  if (ed.state.Maps.empty()) ed.ui.ShowMsg(kPortNoMapsMessage, Severity::kError);
  std::vector<std::string> models;
  for (const ListedMap& listed : ed.state.Maps) models.push_back(listed.model);
  return models;
}

std::optional<PortProposal> ProposePort(Editor& ed, int item) {
  const EditorState& s = ed.state;
  // Refused without an open theme or for an index outside the list last built by PortModels.
  if (!s.Theme || item < 0 || static_cast<size_t>(item) >= s.Maps.size()) return std::nullopt;
  // Read as loading it would, so the map installed is this one.
  LoadedMap target = LoadMapFile(s.Maps[static_cast<size_t>(item)].path, s.MapInherited);
  // A map with errors is reported here and never proposed, so ApplyPort only ever installs a sound
  // map.
  if (!target.Sound()) {
    const Refusal report = target.ErrorReport();
    ShowRefusal(ed.ui, report);
    return std::nullopt;
  }
  PortProposal p;
  p.map_path = std::move(target.path);
  p.map = std::move(target.parsed.map);
  p.params = std::move(target.parsed.params);
  // The initial pairing, one optional source index per target file. The dialog may later change
  // it.
  p.sources = PairedSources(PairThemeFiles(s.Map, p.map));
  return p;
}

std::string PortTargetText(const PortProposal& p, int k) {
  const TTHemeFiles* e = p.map.Entry(k);
  return ThemeFilePath(p.map, k) + (e ? " (" + KindText(*e) + ")" : std::string());
}

int PortSourceCount(const Editor& ed) { return static_cast<int>(ed.state.Map.ThemeFiles.size()); }

std::string PortSourceText(const Editor& ed, int source) {
  const TTHemeFiles* e = ed.state.Map.Entry(source);
  return std::to_string(source) + " " + ThemeFilePath(ed.state.Map, source) + (e ? " (" + KindText(*e) + ")" : "");
}

std::string PortPlanText(const Editor& ed, const PortProposal& p, int k) {
  // `sources` may be shorter than the target's file list. Targets past its end count as having no
  // source.
  const std::optional<int> source = k < static_cast<int>(p.sources.size()) ? p.sources[static_cast<size_t>(k)] : std::nullopt;
  const TTHemeFiles* from = source ? ed.state.Map.Entry(*source) : nullptr;
  const TTHemeFiles* to = p.map.Entry(k);
  const TThemeNewFiles* slot = source && ed.state.Theme ? ed.state.Theme->Slot(*source) : nullptr;
  // Any missing link (no source, an index with no entry, or no stored slot) gives the same "no
  // source" text.
  if (!from || !to || !slot) return kNoSourceFileText;
  const CarryPlan plan = PlanCarry(*from, slot->f_file, *to, p.fit);
  // When the plan does nothing, its text is wrapped to say the target stays unfilled.
  return plan.action == CarryAction::kNone ? NotFilledText(plan.what) : plan.what;
}

bool ApplyPort(Editor& ed, const PortProposal& p, const PortProgress& progress) {
  EditorState& s = ed.state;
  if (!s.Theme) return false;
  // The question defaults to No and is only asked when there are unsaved changes.
  if (s.ThemeModified && !ed.ui.AskYesNo(kLoseChangesQuestion, YesNoDefault::kNo)) return false;
  // Nothing in the state changes until this succeeds. An empty result, such as a stopped carry,
  // returns false with the old theme still open.
  std::optional<PortedTheme> ported = PortTheme(*s.Theme, s.Map, p.map, p.sources, p.fit, progress);
  if (!ported) return false;

  // The proposal's map and params become the installed map. The ported theme gets an empty path
  // and no stamp because it has no file yet. It is marked modified.
  InstallTheme(ed, ArrivedTheme{LoadedMap{p.map_path, ParsedThemeMap{p.map, {}, 0, p.params}}, std::move(ported->theme),
                                {}, std::nullopt, true, NewThemeFileStatus(p.map_path),
                                PortedStatus(Cp1251ToUtf8(p.map.SignMobile))});
  return true;
}

}  // namespace ssf
