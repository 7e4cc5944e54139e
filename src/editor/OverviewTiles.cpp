/*
 * Makes the captions for the overview tiles and picks one integer zoom shared by all thumbnails.
 */
#include "editor/OverviewTiles.h"

#include <algorithm>
#include <map>

#include "theme/FileKind.h"

namespace ssf {

std::vector<std::string> OverviewCaptions(const GroupTree& tree) {
  const int count = tree.FileNodeCount();
  std::vector<std::string> captions(static_cast<size_t>(count));
  std::map<std::string, int> uses;
  for (int k = 0; k < count; ++k) {
    captions[static_cast<size_t>(k)] = tree.Node(tree.FileNode(k)).caption;
    ++uses[captions[static_cast<size_t>(k)]];
  }
  // Only captions used two or more times get their parent group's caption on a second line, or "—"
  // when there is no parent.
  std::map<std::string, int> second_uses;
  for (int k = 0; k < count; ++k) {
    std::string& caption = captions[static_cast<size_t>(k)];
    if (uses[caption] < 2) continue;
    const int parent = tree.Node(tree.FileNode(k)).parent;
    caption += "\n" + (parent < 0 ? std::string("—") : tree.Node(parent).caption);
    ++second_uses[caption];
  }
  // Captions still repeated after that also get the 1-based file number. Two files "A" in group
  // "G" at indices 2 and 5 become "A\nG (№ 3)" and "A\nG (№ 6)".
  for (int k = 0; k < count; ++k) {
    std::string& caption = captions[static_cast<size_t>(k)];
    // Checking count first keeps operator[] from inserting entries for captions that were never
    // extended.
    if (second_uses.count(caption) != 0 && second_uses[caption] > 1) caption += " (№ " + std::to_string(k + 1) + ")";
  }
  return captions;
}

int SharedThumbnailZoom(const ThemeMap& map, int side) {
  return SharedThumbnailZoom(std::span<const TTHemeFiles>(map.ThemeFiles), side);
}

int SharedThumbnailZoom(std::span<const TTHemeFiles> entries, int side) {
  int largest = 0;
  for (const TTHemeFiles& e : entries) {
    if (!IsPictureKind(KindOf(e.f_type)) || e.f_width <= 0 || e.f_height <= 0) continue;
    // Pictures with a side larger than the tile are left out, so they do not force the zoom down
    // to 1 for the others.
    if (e.f_width > side || e.f_height > side) continue;
    largest = std::max({largest, static_cast<int>(e.f_width), static_cast<int>(e.f_height)});
  }
  // Side 96 with a largest fitting side of 40 gives zoom 2. When no picture fits, the zoom is 1.
  return largest == 0 ? 1 : std::max(1, side / largest);
}

}  // namespace ssf
