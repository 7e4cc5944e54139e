/*
 * Reads and edits 16-bit entries of a theme file whose map entry is of color-table kind, recording
 * each change as an undo step.
 */
#include "editor/ColorTableEdit.h"

#include "base/SsfError.h"
#include "editor/ThemeFileImport.h"
#include "editor/ThemeUndo.h"
#include "theme/ColorTable.h"
#include "theme/FileKind.h"

namespace ssf {

namespace {

bool IsPresentColorTable(const Editor& ed, int k) {
  const TTHemeFiles* entry = ed.state.Map.Entry(k);
  // Returns true only with an open theme, a map entry of color-table kind at k, and a present slot
  // k.
  return ed.state.Theme && entry && KindOf(entry->f_type) == FileKind::kColorTab && ed.state.Theme->Slot(k) &&
         ed.state.Theme->Slot(k)->Present();
}

}  // namespace

const Bytes* SelectedColorTable(const Editor& ed) {
  const int k = SelectedThemeFile(ed);
  return k >= 0 && IsPresentColorTable(ed, k) ? &ed.state.Theme->NewFiles[static_cast<size_t>(k)].f_file : nullptr;
}

void SetColorTableEntry(Editor& ed, int k, size_t n, uint16_t value) {
  // A k that is not a present color table is an error and is thrown, not ignored.
  if (!IsPresentColorTable(ed, k)) throw SsfError(NotAColorTableError(k));
  Bytes& table = ed.state.Theme->NewFiles[static_cast<size_t>(k)].f_file;
  // Writing the value already stored is a no-op, so it records no undo step and leaves the status
  // unchanged.
  if (ColorTableEntry(table, n) == value) return;
  UndoScope undo(ed, {k}, false);
  SetColorTableEntry(table, n, value);
  undo.Commit();
  ed.view.status[1] = kThemeModifiedStatus;
}

}  // namespace ssf
