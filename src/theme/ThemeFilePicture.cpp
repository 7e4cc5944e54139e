/*
 * Decodes a theme file's stored bytes into the picture the preview shows, choosing the decoder by
 * the kind its map entry names. JPG keeps its bytes beside the decoded image. RAW needs the
 * entry's width and height, ANI2 is always shown with alpha, and IFG must carry its signature.
 * COLORTAB and other kinds leave the picture as default-built.
 */
#include "theme/ThemeFilePicture.h"

#include <string>

#include "base/SsfError.h"
#include "ifeg/Ifeg.h"
#include "pictures/FileProbes.h"
#include "pictures/Ani2.h"
#include "pictures/Jpeg.h"
#include "pictures/RawImage.h"
#include "theme/FileKind.h"

namespace ssf {
namespace {

// Map sides are signed; a negative one throws here rather than becoming a huge unsigned side.
uint32_t MapSide(int32_t value, const char* field) {
  if (value < 0) throw SsfError(std::string("Карта темы: отрицательное значение ") + field + ": " + std::to_string(value));
  return static_cast<uint32_t>(value);
}

}  // namespace

PreviewPicture MakePreviewPicture(ByteSpan stored, const TTHemeFiles& entry) {
  PreviewPicture picture;
  // Empty bytes give the default picture, with no decoder run.
  if (stored.empty()) return picture;
  switch (KindOf(entry.f_type)) {
    case FileKind::kJpg:
      picture.image = DecodeJpeg(stored);
      picture.jpeg_bytes.assign(stored.begin(), stored.end());
      picture.kind = PreviewPicture::Kind::kJpeg;
      break;
    case FileKind::kRaw:
      picture.image = RawToImage(stored, MapSide(entry.f_width, "ширины"), MapSide(entry.f_height, "высоты"));
      picture.kind = PreviewPicture::Kind::kBitmap;
      break;
    case FileKind::kAni2:
      picture.image = Ani2ToImage(stored);
      if (!picture.image.HasAlpha()) picture.image.AddAlpha();
      picture.kind = PreviewPicture::Kind::kPng;
      break;
    case FileKind::kIfg:
      if (!IsIFEG(stored)) throw SsfError("Файл темы не является IFEG-изображением (нет подписи IFEG)");
      DecodeIFG(stored, picture.image);
      picture.kind = PreviewPicture::Kind::kBitmap;
      break;
    case FileKind::kColorTab:
    case FileKind::kOther:
      break;
  }
  return picture;
}

}  // namespace ssf
