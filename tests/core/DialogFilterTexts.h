#pragma once
// The file dialogs' filter texts as users see them, written out in full: the registry builds
// them, and these are what it must build.
namespace ssf::test {

inline constexpr const char* kPictureImportFilter =
    "Поддерживаемые изображения (*.bmp, *.jpg, *.jpeg, *.png, *.raw, *.ifg)|"
    "*.bmp;*.jpg;*.jpeg;*.png;*.raw;*.ifg|BMP-изображение (*.bmp)|*.bmp|"
    "JPEG-изображение (*.jpg, *.jpeg)|*.jpg;*.jpeg|PNG-изображение (*.png)|*.png|"
    "RAW-изображение (*.raw)|*.raw|IFEG-изображение (*.ifg)|*.ifg";
inline constexpr const char* kAni2ImportFilter =
    "Поддерживаемые изображения (*.png, *.ani2)|*.png;*.ani2|PNG-изображение (*.png)|*.png|"
    "ANI2-изображение (c) Harlund (*.ani2)|*.ani2";
inline constexpr const char* kPictureExportFilter =
    "BMP-изображение (*.bmp)|*.bmp|JPEG-изображение (*.jpg, *.jpeg)|*.jpg;*.jpeg|PNG-изображение (*.png)|*.png|"
    "RAW-изображение (*.raw)|*.raw|IFEG-изображение (*.ifg)|*.ifg";
inline constexpr const char* kAni2ExportFilter =
    "PNG-изображение (*.png)|*.png|ANI2-изображение (c) Harlund (*.ani2)|*.ani2";
inline constexpr const char* kColorTabFilter = "Файл цветов ColorTab (*.tab)|*.tab";

}  // namespace ssf::test
