// What "Сохранить" writes, on values: a theme file's bytes in each format its kind offers,
// the proposed file name, and the theme icon's file in each format.
#include <gtest/gtest.h>

#include "MapTestSupport.h"
#include "ShapedThemeFiles.h"
#include "pictures/Bmp.h"
#include "pictures/FileProbes.h"
#include "pictures/Png.h"
#include "theme/ExportFormats.h"
#include "theme/PictureCodecs.h"
#include "theme/ThemeContainer.h"
#include "theme/ThemeHeader.h"

namespace ssf::test {
namespace {

using F = PictureFormat;

struct ExportBytes : ::testing::Test {
  ThemeMap map = MapValue(kImportMap);
  const TTHemeFiles& Entry(int k) const { return map.ThemeFiles.at(static_cast<size_t>(k)); }
};

TEST_F(ExportBytes, PictureKindsInEachFormat) {
  const struct {
    int k;
    Bytes stored;
  } kinds[] = {{kImportJpg, JpegOf(8, 6)}, {kImportRaw, RawOf(8, 6)}, {kImportIfg, IfgOf(8, 6)}};
  for (const auto& c : kinds) {
    const std::string& kind = Entry(c.k).f_type;
    const PreviewPicture preview = MakePreviewPicture(c.stored, Entry(c.k));
    const Image& shown = preview.image;
    for (F as : {F::kBmp, F::kJpeg, F::kPng, F::kRaw, F::kIfeg}) {
      SCOPED_TRACE(kind + " as " + FormatInfo(as).caption);
      ASSERT_TRUE(ExportsFromPicture(as));
      const Bytes out = ExportThemeFileBytes(kind, as, preview, c.stored);
      switch (as) {
        case F::kBmp: EXPECT_EQ(DecodeBmp(out), shown); break;
        case F::kJpeg:
          if (c.k == kImportJpg) {
            EXPECT_EQ(out, c.stored);  // the stored stream, not compressed again
          } else {
            EXPECT_TRUE(IsJFIF(out));
            EXPECT_EQ(DecodeJpeg(out).width, shown.width);
          }
          break;
        case F::kPng: {
          const PngPicture png = DecodePng(out);
          EXPECT_FALSE(png.image.HasAlpha());
          EXPECT_EQ(png.image, shown);
          break;
        }
        case F::kRaw:
          EXPECT_EQ(out, ImageToRaw(shown));
          if (c.k == kImportRaw) {
            EXPECT_EQ(out, c.stored);  // RGB565 survives the 24-bit round trip
          }
          break;
        case F::kIfeg: {
          const IfgPacked packed = DecodeIFGPacked(out);
          EXPECT_EQ(packed.header.mode, 1);
          if (c.k == kImportIfg) {
            EXPECT_EQ(packed.values, DecodeIFGPacked(c.stored).values);
          }
          break;
        }
        default: break;
      }
    }
  }
}

TEST_F(ExportBytes, Ani2WithItsAlphaOrAsStoredAndColorTabAsStored) {
  const Bytes ani2 = Ani2Of(8, 6);
  const PreviewPicture preview = MakePreviewPicture(ani2, Entry(kImportAni2));
  const PngPicture png = DecodePng(ExportThemeFileBytes("ANI2", F::kPng, preview, ani2));
  EXPECT_EQ(png.image, preview.image);
  EXPECT_TRUE(png.has_alpha_channel);
  EXPECT_FALSE(ExportsFromPicture(F::kAni2));
  EXPECT_EQ(ExportThemeFileBytes("ANI2", F::kAni2, {}, ani2), ani2);

  const Bytes tab = Bytes(16, 0x5A);
  EXPECT_FALSE(ExportsFromPicture(F::kColorTab));
  EXPECT_EQ(ExportThemeFileBytes("COLORTAB", F::kColorTab, {}, tab), tab);
}

// A JPG theme file shown as a bitmap (as after an import from a BMP) is compressed anew.
TEST_F(ExportBytes, ABitmapPreviewOfAJpgFileIsCompressedAnew) {
  const PreviewPicture bitmap{PreviewPicture::Kind::kBitmap, Gradient(8, 6), {}};
  const Bytes out = ExportThemeFileBytes("JPG", F::kJpeg, bitmap, JpegOf(8, 6));
  EXPECT_NE(out, JpegOf(8, 6));
  EXPECT_EQ(out, EncodeJpeg(Gradient(8, 6), 100));
}

// A format the kind does not offer, or a picture format without a picture, is an error
// rather than an empty file.
TEST_F(ExportBytes, RefusesWhatCannotBeWritten) {
  const PreviewPicture shown = MakePreviewPicture(RawOf(8, 6), Entry(kImportRaw));
  const struct {
    const char* kind;
    F as;
    PreviewPicture preview;
  } cases[] = {{"RAW", F::kAni2, shown},     {"ANI2", F::kBmp, shown}, {"COLORTAB", F::kPng, shown},
               {"GIF", F::kBmp, shown},      {"RAW", F::kBmp, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " as " + FormatInfo(c.as).caption);
    EXPECT_NE(ErrorOf([&] { ExportThemeFileBytes(c.kind, c.as, c.preview, RawOf(8, 6)); }), "");
  }
}

// A caption from a stranger's map never proposes a name outside the chosen folder.
TEST(ProposedFileName, StaysInTheChosenFolder) {
  const std::pair<std::string, std::string> cases[] = {
      {"../../.bashrc", ".....bashrc"}, {"/etc/passwd", "etcpasswd"}, {"..", "_"}, {".", "_"},
      {"a\\b", "ab"},                  {std::string("x\0y", 3), "xy"}, {"Часы: анимация", "Часы анимация"},
  };
  for (const auto& [caption, name] : cases) EXPECT_EQ(ProposedFileName(caption), name) << caption;
}

// The icon: RAW as stored, the other formats from the picture shown, which is the stored
// icon when what is shown is not 44x44.
TEST(IconBytes, FiveFormatsFromTheShownPictureOrTheStoredIcon) {
  Theme theme = NewTheme(ExampleMapValue());
  const Image loaded = Gradient(44, 44);
  SetThemeIcon(theme, loaded);
  const Image stored = ThemeIconPicture(theme);
  ASSERT_NE(stored, loaded);  // the 16-bit stored form differs
  for (const Image& shown : {loaded, Image{}}) {
    const Image& from = shown.width == 44 ? loaded : stored;
    SCOPED_TRACE(shown.width);
    EXPECT_EQ(DecodeBmp(IconFileBytes(theme, shown, F::kBmp)), from);
    const Bytes jpeg = IconFileBytes(theme, shown, F::kJpeg);
    EXPECT_EQ(jpeg, EncodeJpeg(from, 100));
    EXPECT_TRUE(AllQuantisationStepsAreOne(jpeg));
    EXPECT_EQ(DecodePng(IconFileBytes(theme, shown, F::kPng)).image, from);
    EXPECT_EQ(IconFileBytes(theme, shown, F::kRaw), ThemeIconBytes(theme));
    EXPECT_EQ(IconFileBytes(theme, shown, F::kIfeg), EncodeIFG(from, 16, 1));
  }
  EXPECT_EQ(ThemeIconBytes(theme), ImageToRaw(loaded));
  EXPECT_NE(ErrorOf([&] { IconFileBytes(theme, loaded, F::kAni2); }), "");
  EXPECT_EQ(FormatOfExtension(".JPEG", IconFormats()), F::kJpeg);
  EXPECT_EQ(FormatOfExtension(".gif", IconFormats()), std::nullopt);
}

}  // namespace
}  // namespace ssf::test
