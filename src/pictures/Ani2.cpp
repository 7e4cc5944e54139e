/*
 * Converts ANI2 picture bytes to and from an Image, a 16-bit RGBA PNG, and raw RGB565 bytes drawn
 * over black. The per-pixel packing lives in the kernels (BgrToAni2, Ani2ToBgr). The functions
 * here write or validate the 8-byte header and size the buffers. Every reader calls Ani2PixelCount
 * before touching pixels, so a file that is cut short throws before any pixel is read. The PNG
 * path streams one row at a time through the same Ani2ToBgr conversion that Ani2ToImage uses.
 */
#include "pictures/Ani2.h"

#include <string>
#include <vector>

#include "pictures/Ani2Kernels.h"
#include "pictures/PngWhole.h"
#include "base/SsfError.h"

namespace ssf {

Bytes ImageToAni2(const Image& image, bool has_alpha_channel) {
  // Both conditions must hold. Otherwise the kernel gets a null alpha pointer, which by the
  // header's rule stores 63 (opaque) in every alpha byte.
  const bool use_alpha = has_alpha_channel && image.HasAlpha();
  const size_t count = image.PixelCount();
  // The header plus 3 bytes per pixel, so a 2x3 picture gives 8 + 18 = 26 bytes.
  Bytes out(kAni2HeaderSize + count * 3);
  out[0] = 'A', out[1] = 'N', out[2] = 'I', out[3] = '2';
  WriteU16LE(out, 4, static_cast<uint16_t>(image.width));
  WriteU16LE(out, 6, static_cast<uint16_t>(image.height));
  // Pixels start right after the header. The alpha pointer is only passed when use_alpha is set,
  // so a picture without alpha never has its empty alpha buffer read.
  BgrToAni2(image.bgr.data(), use_alpha ? image.alpha.data() : nullptr, out.data() + kAni2HeaderSize, count);
  return out;
}

namespace {

// The picture's pixel count, after checking that the data holds every pixel.
size_t Ani2PixelCount(ByteSpan data) {
  const uint16_t width = ReadU16LE(data, 4);
  const uint16_t height = ReadU16LE(data, 6);
  CheckImageSize(width, height);
  // The size is widened to size_t before multiplying, so 65535x65535 does not overflow. For
  // example, 100x50 needs 8 + 15000 = 15008 bytes. Longer data passes, and its extra bytes are
  // ignored.
  const size_t needed = kAni2HeaderSize + size_t{width} * height * 3;
  if (data.size() < needed) {
    throw SsfError("Файл ANI2 обрезан: для " + std::to_string(width) + "x" + std::to_string(height) +
                   " нужно " + std::to_string(needed) + " байт, есть " + std::to_string(data.size()));
  }
  return size_t{width} * height;
}

}  // namespace

Image Ani2ToImage(ByteSpan data) {
  // The count is discarded: the call is here only so that short data throws before the Image is
  // allocated.
  Ani2PixelCount(data);
  Image image(ReadU16LE(data, 4), ReadU16LE(data, 6));
  // The alpha plane must exist before the kernel writes one alpha value per pixel into it.
  image.AddAlpha();
  // The alpha wraps above 63, as stored files expect.
  Ani2ToBgr(data.data() + kAni2HeaderSize, image.bgr.data(), image.alpha.data(), image.PixelCount());
  return image;
}

Bytes Ani2ToRawOverBlack(ByteSpan data) {
  const size_t count = Ani2PixelCount(data);
  Bytes raw(count * 2);
  const uint8_t* p = data.data() + kAni2HeaderSize;
  for (size_t i = 0; i < count; ++i, p += 3) {
    // Only the low 6 bits are kept, so a stored 64 reads as alpha 0, matching the wrap in
    // Ani2ToImage.
    const uint32_t a = p[0] & 63u;
    // The colour is stored high byte first after the alpha byte.
    const uint32_t v = uint32_t{p[1]} << 8 | p[2];
    // Rounds c * a / 63. With a = 63, c comes back exactly (31 gives (1953 + 31) / 63 = 31). With
    // a = 32, c = 31 gives 1023 / 63 = 16.
    const auto scale = [a](uint32_t c) { return (c * a + 31) / 63; };
    // Red (5 bits), green (6 bits) and blue (5 bits) are each scaled on their own, then repacked
    // into RGB565.
    const uint32_t out = scale(v >> 11) << 11 | scale((v >> 5) & 63) << 5 | scale(v & 31);
    // The raw file stores each value low byte first, the reverse of the ANI2 order.
    raw[2 * i] = static_cast<uint8_t>(out);
    raw[2 * i + 1] = static_cast<uint8_t>(out >> 8);
  }
  return raw;
}

Bytes PngBytesToAni2(ByteSpan png) {
  const PngPicture picture = DecodePng(png);
  // The PNG's own alpha flag decides whether its alpha is stored or replaced by 63.
  return ImageToAni2(picture.image, picture.has_alpha_channel);
}

ScratchBuffer Ani2ToPngScratch(ByteSpan ani2) {
  // Validates the size before any row is read, since the row callback does no checks of its own.
  Ani2PixelCount(ani2);
  const uint32_t width = ReadU16LE(ani2, 4), height = ReadU16LE(ani2, 6);
  // Each row through the picture's own conversion (Ani2ToImage's), then widened.
  std::vector<uint8_t> bgr(size_t{width} * 3), alpha(width);
  return WriteRgba16Png(width, height, [&](uint32_t y, uint8_t* row) {
    // Row y starts y * width * 3 bytes past the header.
    Ani2ToBgr(ani2.data() + kAni2HeaderSize + size_t{y} * width * 3, bgr.data(), alpha.data(), width);
    BgrToRgba16(bgr.data(), alpha.data(), row, width);
  });
}

Bytes Ani2BytesToPng(ByteSpan ani2) {
  const ScratchBuffer png = Ani2ToPngScratch(ani2);
  // Copies the scratch buffer's bytes into an ordinary Bytes result.
  return Bytes(png.data(), png.data() + png.size());
}

}  // namespace ssf
