#pragma once
// Which formats of the registry each kind of theme file is loaded from and written to, and
// the codecs behind a format: the one place where theme file kinds meet picture formats.
#include <span>

#include "base/ByteIO.h"
#include "pictures/Image.h"
#include "pictures/PictureFormats.h"
#include "theme/FileKind.h"

namespace ssf {

// The formats "Загрузить" takes for a theme file of the kind; none for a kind that cannot be loaded.
std::span<const PictureFormat> ImportFormats(FileKind kind);
// The formats "Сохранить" writes a theme file of the kind in; none for a kind that cannot be written.
std::span<const PictureFormat> ExportFormats(FileKind kind);
// The formats the theme icon is loaded from and saved in.
std::span<const PictureFormat> IconFormats();

// The dialogs' filters. An open dialog with a choice of formats offers them all together first.
PictureFilter ImportFilter(FileKind kind);
PictureFilter ExportFilter(FileKind kind);
PictureFilter IconLoadFilter();
PictureFilter IconSaveFilter();

// An opaque picture as a file of the format: BMP, JPEG (quality 100), PNG, RAW, or IFEG
// (lossless, mode 1). Throws SsfError for a format that holds no such picture.
Bytes EncodePicture(PictureFormat format, const Image& picture);

// What a file that fails the IFEG probe is called wherever one is read.
inline constexpr const char* kNotIfegFileText = "Файл не является IFEG-изображением (нет подписи IFEG)";

// A file of BMP, JPEG, PNG (flattened over black) or IFEG as an opaque picture. Throws
// SsfError for data the format's decoder refuses (kNotIfegFileText for IFEG) and for
// another format.
Image DecodePicture(PictureFormat format, ByteSpan data);

}  // namespace ssf
