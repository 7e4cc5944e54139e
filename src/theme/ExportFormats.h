#pragma once
// What "Сохранить" writes for a theme file in each format its kind offers (PictureCodecs.h).
// Pictures come from what the preview shows; ANI2 and COLORTAB can also be written as stored.
#include <string>

#include "base/ByteIO.h"
#include "pictures/Image.h"
#include "pictures/PictureFormats.h"
#include "theme/Theme.h"
#include "theme/ThemeFilePicture.h"

namespace ssf {

// The file name "Сохранить" proposes for a theme file of any kind: the caption without the
// characters a file name cannot hold, "_" for a caption that would name a folder.
std::string ProposedFileName(const std::string& caption);

// Whether a theme file written as `as` comes from the picture (else from the stored bytes).
bool ExportsFromPicture(PictureFormat as);

// The bytes of a theme file of the kind written as `as` (one of ExportFormats), shown as
// `preview` and stored as `stored`. Throws SsfError for a kind that is not written in that
// format and for a picture that cannot be encoded.
Bytes ExportThemeFileBytes(const std::string& kind, PictureFormat as, const PreviewPicture& preview, ByteSpan stored);

// The bytes of the icon as `as` (one of IconFormats): the raw icon area as stored, the others
// from `shown` (the picture as loaded, or the stored icon when `shown` is not 44x44).
Bytes IconFileBytes(const Theme& theme, const Image& shown, PictureFormat as);

}  // namespace ssf
