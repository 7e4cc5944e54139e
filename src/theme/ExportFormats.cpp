#include "theme/ExportFormats.h"

#include <algorithm>

#include "pictures/Png.h"
#include "base/SsfError.h"
#include "theme/FileKind.h"
#include "theme/FileNames.h"
#include "theme/PictureCodecs.h"
#include "theme/ThemeHeader.h"

namespace ssf {
namespace {

bool IsPictureKind(const std::string& kind) { return IsOpaquePictureKind(KindOf(kind)); }

bool Offers(const std::string& kind, PictureFormat as) {
  const std::span<const PictureFormat> formats = ExportFormats(KindOf(kind));
  return std::ranges::find(formats, as) != formats.end();
}

// The opaque picture the BMP, JPEG, PNG, RAW and IFEG exports start from. A preview with
// transparency (a PNG shown after an import) is blended over black, as the import stores it.
Image OpaquePicture(const PreviewPicture& preview) {
  if (preview.image.HasAlpha()) return FlattenOverBlack(preview.image);
  return preview.image;
}

}  // namespace

std::string ProposedFileName(const std::string& caption) {
  // The caption comes from a map made by a stranger: without separators and never a name
  // that means a folder, so the file can only land in the folder chosen in the dialog.
  std::string name = StripFileNameChars(caption);
  std::erase(name, '\0');
  if (name == "." || name == "..") name = "_";
  return name;
}

bool ExportsFromPicture(PictureFormat as) { return as != PictureFormat::kAni2 && as != PictureFormat::kColorTab; }

Bytes ExportThemeFileBytes(const std::string& kind, PictureFormat as, const PreviewPicture& preview, ByteSpan stored) {
  if (Offers(kind, as)) {
    if (!ExportsFromPicture(as)) return Bytes(stored.begin(), stored.end());
    if (preview.kind == PreviewPicture::Kind::kNone) throw SsfError("Нет изображения для сохранения: файл темы " + kind);
    // ANI2 keeps all of its alpha, at 16 bits.
    if (!IsPictureKind(kind)) return EncodePngRgba16(preview.image);
    // A JPEG shown from its own bytes is written as those bytes: no second compression.
    if (as == PictureFormat::kJpeg && preview.kind == PreviewPicture::Kind::kJpeg && !preview.jpeg_bytes.empty()) {
      return preview.jpeg_bytes;
    }
    return EncodePicture(as, OpaquePicture(preview));
  }
  throw SsfError("Файл темы вида " + kind + " нельзя сохранить фильтром " + FormatInfo(as).caption);
}

Bytes IconFileBytes(const Theme& theme, const Image& shown, PictureFormat as) {
  if (as == PictureFormat::kRaw) return ThemeIconBytes(theme);
  // What the window shows: the loaded picture after a load, else the stored icon.
  const Image icon = shown.width == kIconSide && shown.height == kIconSide ? shown : ThemeIconPicture(theme);
  if (as == PictureFormat::kAni2 || as == PictureFormat::kColorTab) {
    throw SsfError(std::string("Неизвестный формат иконки (фильтр ") + FormatInfo(as).caption + ")");
  }
  return EncodePicture(as, icon);
}

}  // namespace ssf
