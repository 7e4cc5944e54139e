/*
 * Converts an Image to headerless RGB565 bytes and back, with the size supplied by the caller. The
 * RGB565 kernels do the per-pixel work. RawToImage checks size first, so short input throws before
 * allocating.
 */
#include "pictures/RawImage.h"

#include <string>

#include "pictures/Rgb565Kernels.h"
#include "base/SsfError.h"

namespace ssf {

Bytes ImageToRaw(const Image& image) {
  Bytes out(image.PixelCount() * 2);
  BgrToRgb565(image.bgr.data(), out.data(), image.PixelCount());
  return out;
}

Image RawToImage(ByteSpan raw, uint32_t width, uint32_t height) {
  CheckImageSize(width, height);
  // Computed in size_t: for example, 240x320 needs 153600 bytes.
  const size_t needed = static_cast<size_t>(width) * height * 2;
  if (raw.size() < needed) {
    throw SsfError("Файл RAW обрезан: для " + std::to_string(width) + "x" + std::to_string(height) +
                   " нужно " + std::to_string(needed) + " байт, есть " + std::to_string(raw.size()));
  }
  Image image(width, height);
  Rgb565ToBgr(raw.data(), image.bgr.data(), image.PixelCount());
  return image;
}

}  // namespace ssf
