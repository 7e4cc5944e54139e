/*
 * Maps each kind of theme file to the picture formats it is loaded from and saved in, and
 * dispatches a format to its encoder or decoder. Import and export lists come from the same
 * lookup, so a kind loads and saves the same formats, and the icon uses the opaque list. Encoding
 * and decoding throw SsfError for formats that have no codec here.
 */
#include "theme/PictureCodecs.h"

#include <string>

#include "base/SsfError.h"
#include "ifeg/Ifeg.h"
#include "pictures/Bmp.h"
#include "pictures/FileProbes.h"
#include "pictures/Jpeg.h"
#include "pictures/Png.h"
#include "pictures/RawImage.h"

namespace ssf {

namespace {

using F = PictureFormat;

// The opaque picture kinds and the icon share the five picture formats, in this order.
constexpr PictureFormat kOpaque[] = {F::kBmp, F::kJpeg, F::kPng, F::kRaw, F::kIfeg};
constexpr PictureFormat kAni2[] = {F::kPng, F::kAni2};
constexpr PictureFormat kColorTab[] = {F::kColorTab};

std::span<const PictureFormat> FormatsOf(FileKind kind) {
  if (IsOpaquePictureKind(kind)) return kOpaque;
  if (kind == FileKind::kAni2) return kAni2;
  if (kind == FileKind::kColorTab) return kColorTab;
  // Any other kind gets an empty span, so no format is offered for it.
  return {};
}

}  // namespace

std::span<const PictureFormat> ImportFormats(FileKind kind) { return FormatsOf(kind); }
std::span<const PictureFormat> ExportFormats(FileKind kind) { return FormatsOf(kind); }
std::span<const PictureFormat> IconFormats() { return kOpaque; }

PictureFilter ImportFilter(FileKind kind) {
  const std::span<const PictureFormat> formats = ImportFormats(kind);
  // Only a kind with more than one format gets the combined entry: the opaque kinds and ANI2 do,
  // COLORTAB does not.
  return {formats, formats.size() > 1};
}
PictureFilter ExportFilter(FileKind kind) { return {ExportFormats(kind), false}; }
PictureFilter IconLoadFilter() { return {IconFormats(), true}; }
PictureFilter IconSaveFilter() { return {IconFormats(), false}; }

Bytes EncodePicture(PictureFormat format, const Image& picture) {
  switch (format) {
    case F::kBmp: return EncodeBmp(picture);
    case F::kJpeg: return EncodeJpeg(picture, 100);
    case F::kPng: return EncodePng(picture);
    case F::kRaw: return ImageToRaw(picture);
    case F::kIfeg: return EncodeIFG(picture, 16, 1);
    case F::kAni2:
    case F::kColorTab: break;
  }
  throw SsfError(std::string("Не записывается как ") + FormatInfo(format).caption);
}

Image DecodePicture(PictureFormat format, ByteSpan data) {
  switch (format) {
    case F::kBmp: return DecodeBmp(data);
    case F::kJpeg: return DecodeJpeg(data);
    // PNG may carry alpha; blending it over black keeps every decoded picture opaque.
    case F::kPng: return FlattenOverBlack(DecodePng(data));
    case F::kIfeg: {
      // Probing first gives a non-IFEG file the shared kNotIfegFileText rather than a decoder
      // message.
      if (!IsIFEG(data)) throw SsfError(kNotIfegFileText);
      Image picture;
      DecodeIFG(data, picture);
      return picture;
    }
    case F::kRaw:
    case F::kAni2:
    case F::kColorTab: break;
  }
  throw SsfError(std::string("Не читается как ") + FormatInfo(format).caption);
}

}  // namespace ssf
