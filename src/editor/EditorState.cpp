/*
 * Helpers over EditorState that map a tree selection to a theme file index, drop per-map caches
 * and format the stored-file count.
 */
#include "editor/EditorState.h"

namespace ssf {

int SelectedThemeFile(const EditorState& state, int selected) {
  const GroupTree& tree = state.Map.Tree;
  if (!state.Theme || selected < 0 || selected >= tree.Size() || !tree.IsFileNode(selected)) return -1;
  const int k = tree.FileIndexOf(selected);
  // A file node still yields -1 unless the map has an entry and the theme has a slot for its
  // index.
  return state.Map.Entry(k) && state.Theme->Slot(k) ? k : -1;
}

void ForgetMapCaches(EditorState& state) {
  state.Check.Clear();
  state.Screens = {};
}

std::string StoredCountText(const EditorState& state) {
  // With no open theme and a map of 40 files, the text is "0/40".
  const int32_t stored = state.Theme ? state.Theme->StoredFiles() : 0;
  return std::to_string(stored) + "/" + std::to_string(state.Map.FilesCount);
}

}  // namespace ssf
