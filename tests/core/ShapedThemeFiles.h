#pragma once
// Theme file bytes: files of each kind that decode to a known picture, and for a resource
// import the length the map fixes, a picture's signature and sides, and contents that
// differ from slot to slot.
#include <cstddef>
#include <set>

#include "PictureSupport.h"
#include "base/ByteIO.h"
#include "ifeg/Ifeg.h"
#include "pictures/Ani2.h"
#include "pictures/Jpeg.h"
#include "pictures/RawImage.h"
#include "theme/FileKind.h"
#include "theme/Theme.h"
#include "theme/ThemeMap.h"

namespace ssf::test {

// A JFIF JPEG of the picture (libjpeg writes the JFIF marker).
inline Bytes JpegOf(uint32_t w, uint32_t h) { return EncodeJpeg(Gradient(w, h), 90); }
inline Bytes RawOf(uint32_t w, uint32_t h) { return ImageToRaw(Gradient(w, h)); }
inline Bytes Ani2Of(uint32_t w, uint32_t h) {
  Image picture = Gradient(w, h, true);
  return ImageToAni2(picture, true);
}
inline Bytes IfgOf(uint32_t w, uint32_t h) { return EncodeIFG(Gradient(w, h), 16, 1); }
// The first `n` bytes of a file: one cut short.
inline Bytes Cut(Bytes b, size_t n) {
  b.resize(n);
  return b;
}
inline Bytes ColorTabOf() {
  Bytes tab(64);
  for (size_t i = 0; i < tab.size(); ++i) tab[i] = static_cast<uint8_t>(i * 3);
  return tab;
}

// Bytes that differ from slot to slot and inside a slot, shaped as the entry's kind wants
// them: the length the map fixes, a picture's signature and sides.
inline Bytes DistinctFor(const TTHemeFiles& e, size_t k) {
  Bytes b;
  auto u16 = [&](int v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>(v >> 8));
  };
  const size_t pixels = static_cast<size_t>(e.f_width) * static_cast<size_t>(e.f_height);
  size_t length = 100 + 37 * k;
  switch (KindOf(e.f_type)) {
    case FileKind::kRaw: length = 2 * pixels; break;
    case FileKind::kColorTab: length = static_cast<size_t>(e.f_size); break;
    case FileKind::kAni2: b = {'A', 'N', 'I', '2'}, u16(e.f_width), u16(e.f_height), length = 8 + 3 * pixels; break;
    case FileKind::kIfg: b = {'I', 'F', 'E', 'G'}, u16(e.f_width), u16(e.f_height); break;
    case FileKind::kJpg: b = {0xFF, 0xD8, 0xFF, 0xE0}; break;
    default: break;
  }
  // Never 0xFF, so no JPEG marker follows the signature.
  for (size_t i = 0; b.size() < length; ++i) b.push_back(static_cast<uint8_t>((i * 7 + k) % 251));
  return b;
}

// Every slot of `theme` but those in `empty` filled with DistinctFor bytes, the stored
// files counted anew.
inline void FillDistinct(const ThemeMap& map, Theme& theme, const std::set<size_t>& empty = {}) {
  for (size_t k = 0; k < theme.NewFiles.size(); ++k) {
    Bytes& b = theme.NewFiles[k].f_file;
    b.clear();
    if (!empty.count(k)) b = DistinctFor(map.ThemeFiles.at(k), k);
  }
  theme.RecountStoredFiles();
}

}  // namespace ssf::test
