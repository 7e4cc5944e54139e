/*
 * Handles a checkable association menu item: it starts checked when the association is present,
 * and a click registers or unregisters it.
 */
#include "desktop/SsfAssociation.h"

namespace ssf {

bool RegEditSSFCheckedAtStart(const SsfAssociation& association) {
  return association.IsPresent();
}

bool MM_Child_RegEditSSFClick(SsfAssociation& association, Ui& ui, bool checked) {
  const bool done = checked ? association.Unregister() : association.Register();
  // On failure the warning is shown and the unchanged check state is returned. On success the
  // state is inverted.
  if (!done) {
    ui.ShowMsg(kNoRightsWarning, Severity::kWarning);
    return checked;
  }
  return !checked;
}

}  // namespace ssf
