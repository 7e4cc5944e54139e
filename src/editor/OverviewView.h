#pragma once
// The page "Обзор" as values: one tile per theme file of the open theme, in map order, with
// what is written under it, the check's mark and the bytes its thumbnail is made from.
#include <cstddef>
#include <string>
#include <vector>

#include "base/ByteIO.h"
#include "theme/ThemeCheck.h"
#include "theme/ThemeMap.h"

namespace ssf {

struct EditorState;

struct OverviewTile {
  std::string caption;  // OverviewCaptions: a repeated caption has its group on a second line
  std::string size;     // "240x320", or "512 б" for a colour table
  std::string kind;     // the map entry's type, written in a tile without a picture
  bool present = false;
  bool picture_kind = false;  // a kind that has a thumbnail (pictures and colour tables)
  int marks = 0;              // 0 none, 1 warning, 2 error (absence is shown by the frame)
  std::string tooltip;        // the check's problems, one a line
  // Changes when the bytes or the map entry change: the thumbnail is made again only then.
  size_t key = 0;
  TTHemeFiles entry;
  // The stored bytes, in the open theme: valid until the theme next changes, so a thumbnail
  // request copies them at once.
  ByteSpan bytes;
};

struct OverviewView {
  std::vector<OverviewTile> tiles;  // empty without an open theme
};

// Fills the tiles from the open theme and the check's report; none when `open` is false.
void RefreshOverview(const EditorState& state, bool open, const ThemeCheckReport& report, OverviewView& view);

// SharedThumbnailZoom over the tiles' entries.
int SharedThumbnailZoom(const std::vector<OverviewTile>& tiles, int side);

}  // namespace ssf
