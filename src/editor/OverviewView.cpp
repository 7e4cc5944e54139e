/*
 * Builds the page "Обзор" as plain values. RefreshOverview walks the open theme's stored files by
 * index and pairs each with its map entry, or a default entry when the map has none. Each tile
 * takes its caption from OverviewCaptions and its tooltip and mark from the check report. Each
 * tile also keeps a hash of its bytes and entry, so the shell can tell when a thumbnail must be
 * made again. The tiles' overload of SharedThumbnailZoom then picks one zoom for all of their
 * thumbnails.
 */
#include "editor/OverviewView.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string_view>

#include "editor/EditorState.h"
#include "editor/EditorTexts.h"
#include "editor/OverviewTiles.h"
#include "theme/FileKind.h"

namespace ssf {

namespace {

// Folds the type, the sizes and the byte count into the hash of the bytes, one part at a time. The
// int fields go through uint32_t first, so a negative value hashes by its bit pattern and not
// sign-extended to size_t.
size_t TileKey(const Bytes& bytes, const TTHemeFiles& e) {
  size_t h = std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  for (size_t part : {std::hash<std::string>{}(e.f_type), size_t(uint32_t(e.f_width)), size_t(uint32_t(e.f_height)),
                      size_t(uint32_t(e.f_size)), bytes.size()}) {
    h ^= part + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  }
  return h;
}

// A colour table shows its byte count; any other kind shows its map size, so width 240 and height
// 320 give "240x320".
std::string SizeText(const TTHemeFiles& e) {
  if (KindOf(e.f_type) == FileKind::kColorTab) return ByteSizeText(e.f_size);
  return std::to_string(e.f_width) + "x" + std::to_string(e.f_height);
}

}  // namespace

void RefreshOverview(const EditorState& state, bool open, const ThemeCheckReport& report, OverviewView& view) {
  view.tiles.clear();
  if (!open || !state.Theme) return;
  const Theme& theme = *state.Theme;
  std::vector<std::string> captions = OverviewCaptions(state.Map.Tree);
  // Sized to the theme's file count, so an index past the tree's captions gets an empty caption
  // instead of reading past the vector.
  captions.resize(theme.NewFiles.size());
  view.tiles.resize(theme.NewFiles.size());
  for (size_t k = 0; k < theme.NewFiles.size(); ++k) {
    // Shared by every index the map has no entry for; such a tile still shows whether its bytes
    // are present.
    static const TTHemeFiles kNone;
    const TTHemeFiles* found = state.Map.Entry(static_cast<int>(k));
    const TTHemeFiles& entry = found ? *found : kNone;
    const Bytes& bytes = theme.NewFiles[k].f_file;
    OverviewTile& t = view.tiles[k];
    t.caption = std::move(captions[k]);
    t.size = SizeText(entry);
    t.kind = entry.f_type;
    t.present = !bytes.empty();
    t.picture_kind = IsPictureKind(KindOf(entry.f_type)) || KindOf(entry.f_type) == FileKind::kColorTab;
    bool first = true;
    // Problems join one a line in the tooltip. marks keeps the worst seen: 2 once any error
    // appears, otherwise 1. An absent-file problem adds its text but no mark.
    for (const CheckProblem* p : report.ForFile(static_cast<int>(k))) {
      t.tooltip += (first ? "" : "\n") + p->text;
      first = false;
      if (p->kind != CheckKind::kAbsent) t.marks = std::max(t.marks, p->severity == CheckSeverity::kError ? 2 : 1);
    }
    t.key = TileKey(bytes, entry);
    t.entry = entry;
    t.bytes = bytes;
  }
}

// Copies the entries into one contiguous vector, because the span overload cannot read them out of
// the tiles.
int SharedThumbnailZoom(const std::vector<OverviewTile>& tiles, int side) {
  std::vector<TTHemeFiles> entries;
  entries.reserve(tiles.size());
  for (const OverviewTile& t : tiles) entries.push_back(t.entry);
  return SharedThumbnailZoom(std::span<const TTHemeFiles>(entries), side);
}

}  // namespace ssf
