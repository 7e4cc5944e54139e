// A file on disk as a theme file's bytes, on values: an entry of a parsed map, a file in a
// temporary folder, and what the conversion stores, shows or refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "MapTestSupport.h"
#include "PngBuilder.h"
#include "ShapedThemeFiles.h"
#include "base/SsfError.h"
#include "pictures/Bmp.h"
#include "pictures/FileProbes.h"
#include "pictures/Png.h"
#include "theme/ThemeContainer.h"
#include "theme/ThemeFileConversion.h"
#include "theme/ThemeHeader.h"

namespace ssf::test {
namespace {

namespace fs = std::filesystem;
using Kind = PreviewPicture::Kind;

const Image kPicture = Gradient(8, 6);
const Image kAlphaPicture = Gradient(8, 6, true);  // pixel 0 fully transparent

Bytes Jpeg() { return JpegOf(8, 6); }
Bytes Png() { return EncodePng(kAlphaPicture); }
Bytes Ifg() { return IfgOf(8, 6); }
Bytes Ani2() { return Ani2Of(8, 6); }
Image FlatPng() { return FlattenOverBlack(DecodePng(Png())); }
Image IfgPicture(const Bytes& ifg) {
  Image p;
  DecodeIFG(ifg, p);
  return p;
}
Bytes Exif() {
  Bytes b = Jpeg();
  b[3] = 0xE1;
  return b;
}
Bytes Text(const char* s) { return Bytes(s, s + std::strlen(s)); }
Bytes Bmp8x7() { return EncodeBmp(Gradient(8, 7)); }
Bytes Filled(size_t n) { return Bytes(n, 0x5A); }

const std::string kSizeError8x7 = PictureSizeMessage(8, 7, 8, 6);

// 48 RGB565 values spread over the range, most of which a detour through 8-bit channels
// would move by a unit; and as a RAW file.
std::vector<uint32_t> SpreadValues() {
  std::vector<uint32_t> v(48);
  for (uint32_t i = 0; i < v.size(); ++i) v[i] = (i * 1367u + 611u) & 0xFFFF;
  return v;
}
Bytes SpreadRaw() {
  Bytes raw;
  for (uint32_t v : SpreadValues()) raw.insert(raw.end(), {uint8_t(v), uint8_t(v >> 8)});
  return raw;
}

struct Conversion : ::testing::Test {
  TempDir dir;
  ThemeMap map = MapValue(kImportMap);
  ImportOptions options;

  const TTHemeFiles& Entry(int k) const { return map.ThemeFiles.at(static_cast<size_t>(k)); }
  Converted<ThemeFileBytes> Convert(int k, const std::string& name, const Bytes& bytes) {
    return ConvertForThemeFile(dir.Put(name, bytes), Entry(k), options);
  }
  // What a conversion that must succeed gives.
  ThemeFileBytes Taken(int k, const std::string& name, const Bytes& bytes) {
    Converted<ThemeFileBytes> c = Convert(k, name, bytes);
    EXPECT_TRUE(c.value) << (c.refusal ? c.refusal->text : "passed over");
    return c.value.value_or(ThemeFileBytes{});
  }
  // The refusal of a conversion that must be refused.
  Refusal Refused(int k, const std::string& name, const Bytes& bytes) {
    Converted<ThemeFileBytes> c = Convert(k, name, bytes);
    EXPECT_FALSE(c.value);
    EXPECT_TRUE(c.refusal);
    return c.refusal.value_or(Refusal{});
  }
};

// A row of a kind's table: an input file and what the conversion makes of it.
struct Row {
  const char* name;
  std::function<Bytes()> input;
  std::function<Bytes()> stored;  // null: refused with `message`, or passed over without one
  Kind preview = Kind::kNone;     // kNone: no preview, the panel keeps its picture
  std::string message = {};
  Severity severity = Severity::kWarning;
};

// A conversion that gave nothing: refused with `message` of `severity`, or passed over
// without a word when `message` is empty.
template <typename T>
void ExpectNotTaken(const Converted<T>& c, const std::string& message, Severity severity) {
  EXPECT_FALSE(c.value);
  if (message.empty()) {
    EXPECT_FALSE(c.refusal) << c.refusal->text;
    return;
  }
  ASSERT_TRUE(c.refusal);
  EXPECT_EQ(c.refusal->text, message);
  EXPECT_EQ(c.refusal->severity, severity);
}

void CheckRows(Conversion& t, int k, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Converted<ThemeFileBytes> c = t.Convert(k, row.name, row.input());
    if (row.stored) {
      ASSERT_TRUE(c.value) << (c.refusal ? c.refusal->text : "passed over");
      EXPECT_FALSE(c.refusal);
      EXPECT_EQ(c.value->stored, row.stored());
      EXPECT_EQ(c.value->preview ? c.value->preview->kind : Kind::kNone, row.preview);
    } else {
      ExpectNotTaken(c, row.message, row.severity);
    }
  }
}

// Refusals shared by the JPG, RAW and IFG kinds.
std::vector<Row> CommonRefusals() {
  return {
      {"not.bmp", [] { return Text("BM but no bitmap at all"); }, nullptr, Kind::kNone, kNotBmpMessage},
      {"tall.bmp", Bmp8x7, nullptr, Kind::kNone, kSizeError8x7, Severity::kError},
      {"exif.jpg", Exif, nullptr, Kind::kNone, kNotJpegMessage},
      {"tall.jpeg", [] { return EncodeJpeg(Gradient(8, 7)); }, nullptr, Kind::kNone, kSizeError8x7, Severity::kError},
      {"not.png", Jpeg, nullptr, Kind::kNone, kNotPngMessage},
      {"tall.png", [] { return EncodePng(Gradient(8, 7)); }, nullptr, Kind::kNone, kSizeError8x7, Severity::kError},
      {"lower.ifg", [] { Bytes b = Ifg(); b[0] = 'i'; return b; }, nullptr, Kind::kNone, kNotIfegMessage},
      {"wide.ifg", [] { return EncodeIFG(Gradient(9, 6)); }, nullptr, Kind::kNone, PictureSizeMessage(9, 6, 8, 6),
       Severity::kError},
      {"typed.gif", Png, nullptr},
      {"noext", Png, nullptr},
  };
}

std::vector<Row> WithCommonRefusals(std::vector<Row> rows) {
  for (Row& r : CommonRefusals()) rows.push_back(r);
  return rows;
}

TEST_F(Conversion, JpgKind) {
  CheckRows(*this, kImportJpg,
            WithCommonRefusals({
                {"p.bmp", [] { return EncodeBmp(kPicture); }, [] { return EncodeJpeg(kPicture, 100); }, Kind::kBitmap},
                {"p.jpg", Jpeg, Jpeg, Kind::kJpeg},
                {"P.JPEG", Jpeg, Jpeg, Kind::kJpeg},
                {"p.png", Png, [] { return EncodeJpeg(FlatPng(), 100); }, Kind::kPng},
                {"p.raw", [] { return ImageToRaw(kPicture); },
                 [] { return EncodeJpeg(RawToImage(ImageToRaw(kPicture), 8, 6), 100); }, Kind::kJpeg},
                {"p.ifg", Ifg, [] { return EncodeJpeg(IfgPicture(Ifg()), 100); }, Kind::kJpeg},
                {"long.raw", [] { return Filled(97); }, nullptr, Kind::kNone, kWrongFileSizeMessage},
                {"p.ani2", Ani2, nullptr},
            }));
}

TEST_F(Conversion, RawKind) {
  CheckRows(*this, kImportRaw,
            WithCommonRefusals({
                {"p.bmp", [] { return EncodeBmp(kPicture); }, [] { return ImageToRaw(kPicture); }, Kind::kBitmap},
                {"p.jpg", Jpeg, [] { return ImageToRaw(DecodeJpeg(Jpeg())); }, Kind::kJpeg},
                {"p.png", Png, [] { return ImageToRaw(FlatPng()); }, Kind::kPng},
                {"p.raw", [] { return Filled(96); }, [] { return Filled(96); }, Kind::kBitmap},
                {"p.ifg", Ifg, [] { return ImageToRaw(IfgPicture(Ifg())); }, Kind::kBitmap},
                {"long.raw", [] { return Filled(97); }, nullptr, Kind::kNone, kWrongLoadSizeMessage},
                {"short.raw", [] { return Filled(95); }, nullptr, Kind::kNone, kWrongLoadSizeMessage},
            }));
}

TEST_F(Conversion, IfgKind) {
  CheckRows(*this, kImportIfg,
            WithCommonRefusals({
                {"p.bmp", [] { return EncodeBmp(kPicture); }, [] { return EncodeIFG(kPicture, 16, 1); }, Kind::kBitmap},
                {"p.jpg", Jpeg, [] { return EncodeIFG(DecodeJpeg(Jpeg()), 16, 1); }, Kind::kJpeg},
                {"p.png", Png, [] { return EncodeIFG(FlatPng(), 16, 1); }, Kind::kPng},
                {"p.raw", SpreadRaw, [] { return EncodeIFGPacked(8, 6, 1, SpreadValues()); }, Kind::kBitmap},
                {"p.ifg", [] { return EncodeIFG(kPicture, 18, 3); }, [] { return EncodeIFG(kPicture, 18, 3); },
                 Kind::kBitmap},
                {"long.raw", [] { return Filled(97); }, nullptr, Kind::kNone, kWrongLoadSizeMessage},
            }));
}

// u8"Сжатие с потерями": pictures converted into an IFG theme file take the chosen error,
// and the preview shows what is stored; an IFEG file is still stored as it is, and the
// other kinds never change.
TEST_F(Conversion, IfgLossyLevel) {
  for (uint32_t level : {1u, 2u}) {
    SCOPED_TRACE(level);
    options.ifg_max_error = level;
    const ThemeFileBytes lossy = Taken(kImportIfg, "p.bmp", EncodeBmp(kPicture));
    ASSERT_NE(lossy.stored, EncodeIFG(kPicture, 16, 1));
    EXPECT_EQ(lossy.stored, EncodeIFG(kPicture, 16, 1, level));
    ASSERT_TRUE(lossy.preview);
    EXPECT_EQ(lossy.preview->kind, Kind::kBitmap);
    EXPECT_EQ(lossy.preview->image, IfgPicture(lossy.stored));

    // A RAW file's values are the ones the error is counted from.
    const std::vector<uint32_t> got = DecodeIFGPacked(Taken(kImportIfg, "p.raw", SpreadRaw()).stored).values;
    ASSERT_EQ(got.size(), 48u);
    for (size_t i = 0; i < got.size(); ++i) {
      const uint32_t want = SpreadValues()[i];
      EXPECT_LE(std::abs(int(got[i] >> 11) - int(want >> 11)), int(level)) << i;
      EXPECT_LE(std::abs(int((got[i] >> 5) & 63) - int((want >> 5) & 63)), int(level)) << i;
      EXPECT_LE(std::abs(int(got[i] & 31) - int(want & 31)), int(level)) << i;
    }

    EXPECT_EQ(Taken(kImportIfg, "p.ifg", Ifg()).stored, Ifg());
    EXPECT_EQ(Taken(kImportRaw, "p.bmp", EncodeBmp(kPicture)).stored, ImageToRaw(kPicture));
  }
  options.ifg_max_error = 0;
  EXPECT_EQ(Taken(kImportIfg, "p.bmp", EncodeBmp(kPicture)).stored, EncodeIFG(kPicture, 16, 1));
}

TEST_F(Conversion, Ani2Kind) {
  // 8-bit grey with alpha: expanded to truecolour, never refused for its colour type.
  PngLayout grey{.width = 8, .height = 6, .colour_type = 4};
  for (int i = 0; i < 48; ++i) grey.samples.insert(grey.samples.end(), {uint16_t(i * 5), uint16_t(i * 5 + 7)});
  const Bytes grey_png = BuildPng(grey);
  Bytes swapped = Ani2();  // right length, header 6x8
  swapped[4] = 6, swapped[6] = 8;
  CheckRows(*this, kImportAni2,
            {
                {"p.png", Png, [] { return ImageToAni2(kAlphaPicture, true); }, Kind::kPng},
                {"grey.png", [&] { return grey_png; }, [&] { return PngBytesToAni2(grey_png); }, Kind::kPng},
                {"p.ani2", Ani2, Ani2, Kind::kPng},
                {"swapped.ani2", [&] { return swapped; }, nullptr, Kind::kNone, PictureSizeMessage(6, 8, 8, 6),
                 Severity::kError},
                {"long.ani2", [] { Bytes b = Ani2(); b.push_back(0); return b; }, nullptr, Kind::kNone,
                 kWrongLoadSizeMessage},
                {"lower.ani2", [] { Bytes b = Ani2(); b[0] = 'a'; return b; }, nullptr, Kind::kNone, kNotAni2Message},
                {"not.png", Ani2, nullptr, Kind::kNone, kNotPngMessage},
                {"tall.png", [] { return EncodePng(Gradient(8, 7)); }, nullptr, Kind::kNone, kSizeError8x7,
                 Severity::kError},
                {"p.bmp", [] { return EncodeBmp(kPicture); }, nullptr},
            });
  // The transparent pixel keeps its alpha (reduced to 6 bits) in ANI2 ...
  const Bytes ani2 = Taken(kImportAni2, "a.png", Png()).stored;
  ASSERT_GT(ani2.size(), 11u);
  EXPECT_EQ(ani2[8], 0);
  EXPECT_EQ(ani2[11], 37 >> 2);
  // ... and turns black in the opaque kinds.
  const Bytes raw = Taken(kImportRaw, "a.png", Png()).stored;
  ASSERT_GT(raw.size(), 1u);
  EXPECT_EQ(raw[0], 0);
  EXPECT_EQ(raw[1], 0);
}

TEST_F(Conversion, ColorTabKindChecksTheLengthOnly) {
  CheckRows(*this, kImportTab,
            {
                {"c.tab", [] { return Filled(16); }, [] { return Filled(16); }, Kind::kNone},
                {"any.bmp", [] { return Text("sixteen bytes!!!"); }, [] { return Text("sixteen bytes!!!"); }, Kind::kNone},
                {"long.tab", [] { return Filled(17); }, nullptr, Kind::kNone, kWrongLoadSizeMessage},
                {"short.tab", [] { return Filled(15); }, nullptr, Kind::kNone, kWrongLoadSizeMessage},
            });
}

// A file that passes every check but does not convert is an error, and the error names
// the file.
TEST_F(Conversion, ADamagedPictureThrowsAnErrorNamingTheFile) {
  const struct {
    int k;
    const char* name;
    Bytes bytes;
  } cases[] = {{kImportRaw, "d.jpg", Cut(Jpeg(), 40)},
               {kImportJpg, "d.jpg", Cut(Jpeg(), 40)},
               {kImportIfg, "d.ifg", Cut(Ifg(), 20)},
               {kImportJpg, "d.ifg", Cut(Ifg(), 20)},
               {kImportAni2, "d.png", Cut(Png(), 40)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " into " + std::to_string(c.k));
    const fs::path file = dir.Put(c.name, c.bytes);
    const std::string error = ErrorOf([&] { ConvertForThemeFile(file, Entry(c.k), options); });
    EXPECT_TRUE(Contains(error, file.string())) << error;
  }
}

const Image kBig = Gradient(20, 9);
const Image kBigAlpha = Gradient(20, 9, true);

TEST_F(Conversion, WithoutFittingAnotherSizeIsRefused) {
  const Refusal r = Refused(kImportRaw, "big.bmp", EncodeBmp(kBig));
  EXPECT_EQ(r.text, PictureSizeMessage(20, 9, 8, 6));
  EXPECT_EQ(r.severity, Severity::kError);
}

TEST_F(Conversion, FittingStoresEachKindConvertedAndShowsItAsStored) {
  const Image crop = FitPicture(kBig, 8, 6, FitMode::kCrop);
  Image dithered = crop;
  DitherToRgb565(dithered);
  const struct {
    const char* name;  // the file's name: its extension picks the reader
    int k;
    Bytes input;
    FitChoice choice;
    Bytes stored;  // empty: only the size is checked
  } cases[] = {
      {"a.bmp", kImportRaw, EncodeBmp(kBig), {FitMode::kCrop, false}, ImageToRaw(crop)},
      {"b.bmp", kImportRaw, EncodeBmp(kBig), {FitMode::kCrop, true}, ImageToRaw(dithered)},
      {"c.png", kImportIfg, EncodePng(kBig), {FitMode::kCrop, true}, EncodeIFG(dithered, 16, 1)},
      {"d.ifg", kImportIfg, EncodeIFG(kBig, 16, 1), {FitMode::kStretch, false}, {}},
      {"e.png", kImportAni2, EncodePng(kBigAlpha), {FitMode::kPad, false},
       ImageToAni2(FitPicture(DecodePng(EncodePng(kBigAlpha)).image, 8, 6, FitMode::kPad), true)},
      {"f.ani2", kImportAni2, ImageToAni2(kBigAlpha, true), {FitMode::kStretch, false}, {}},
      {"g.jpg", kImportJpg, EncodeJpeg(kBig, 90), {FitMode::kCrop, true}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    options.fit.always = c.choice;
    const ThemeFileBytes got = Taken(c.k, c.name, c.input);
    if (!c.stored.empty()) {
      EXPECT_EQ(got.stored, c.stored);
    }
    // The stored file has the theme file's size, and the preview shows it as stored.
    if (c.k == kImportRaw) {
      EXPECT_EQ(got.stored.size(), 8u * 6 * 2);
    } else if (c.k == kImportJpg) {
      EXPECT_EQ(DecodeJpeg(got.stored).width, 8u);
    } else {
      EXPECT_EQ(GetHeaderWidth(got.stored), 8);
    }
    ASSERT_TRUE(got.preview);
    EXPECT_EQ(got.preview->image.width, 8u);
    EXPECT_EQ(got.preview->image.height, 6u);
    EXPECT_EQ(got.preview->image, MakePreviewPicture(got.stored, Entry(c.k)).image);
  }
}

TEST_F(Conversion, AsksOnlyForAnotherSizeAndMayBeCancelled) {
  std::vector<std::string> asked;  // kind and sizes of each question
  std::optional<FitChoice> answer;
  options.fit.ask = [&](const FitQuestion& q) {
    asked.push_back(q.kind + " " + std::to_string(q.picture.width) + "x" + std::to_string(q.picture.height) + " -> " +
                    std::to_string(q.width) + "x" + std::to_string(q.height) + " " + q.file);
    return answer;
  };
  // Cancelled: neither bytes nor a refusal.
  const Converted<ThemeFileBytes> cancelled = Convert(kImportRaw, "big.png", EncodePng(kBig));
  EXPECT_EQ(asked, (std::vector<std::string>{"RAW 20x9 -> 8x6 big.png"}));  // the question names the file
  EXPECT_FALSE(cancelled.value);
  EXPECT_FALSE(cancelled.refusal);

  answer = FitChoice{FitMode::kStretch, false};
  EXPECT_EQ(Taken(kImportRaw, "big.png", EncodePng(kBig)).stored, ImageToRaw(FitPicture(kBig, 8, 6, FitMode::kStretch)));

  // The right size goes in as always, unasked: a JPEG into a JPG theme file keeps its bytes.
  asked.clear();
  EXPECT_EQ(Taken(kImportJpg, "exact.jpg", Jpeg()).stored, Jpeg());
  EXPECT_TRUE(asked.empty());

  // A file that is not what its extension says is still refused before any question.
  EXPECT_EQ(Refused(kImportRaw, "fake.png", Bytes{1, 2, 3}).text, kNotPngMessage);
  EXPECT_TRUE(asked.empty());
}

TEST(FitPreview, AsStoredShowsTheRgb565Levels) {
  const Image picture = Gradient(5, 4);
  EXPECT_EQ(AsStored(picture, "RAW"), RawToImage(ImageToRaw(picture), 5, 4));
  EXPECT_EQ(AsStored(picture, "IFG"), IfgPicture(EncodeIFG(picture, 16, 1)));
  EXPECT_EQ(AsStored(picture, "JPG").width, 5u);
  EXPECT_FALSE(AsStored(Gradient(5, 4, true), "ANI2").HasAlpha());
}

std::string Not44(int w, int h) {
  return "Размеры загружаемого изображения должны быть равны 44х44!\r\nЗагружаемый размер: " + std::to_string(w) +
         "x" + std::to_string(h);
}

// The theme icon by the file's extension: the icon area it makes, or the refusal.
TEST(IconConversion, ByExtension) {
  const Image icon = Gradient(44, 44);
  Bytes raw(kIconBytes);
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<uint8_t>(i * 31 + i / 7);
  Bytes exif = EncodeJpeg(icon);
  exif[3] = 0xE1;
  const struct {
    const char* name;
    Bytes input;
    Bytes area;  // empty: refused
    std::string message = {};
    Severity severity = Severity::kWarning;
  } rows[] = {
      // Raw values pass the shift conversions both ways unchanged: stored byte for byte.
      {"i.raw", raw, raw},
      {"i.bmp", EncodeBmp(icon), ImageToRaw(icon)},
      {"i.JpEg", EncodeJpeg(icon), ImageToRaw(DecodeJpeg(EncodeJpeg(icon)))},
      {"i.png", EncodePng(Gradient(44, 44, true)), ImageToRaw(FlattenOverBlack(Gradient(44, 44, true)))},
      {"i.ifg", EncodeIFG(icon), ImageToRaw(IfgPicture(EncodeIFG(icon)))},
      // The BMP row names the map's wording, with 44 fixed rather than read from the map.
      {"wide.bmp", EncodeBmp(Gradient(45, 44)), {}, PictureSizeMessage(45, 44, 44, 44), Severity::kError},
      {"wide.png", EncodePng(Gradient(45, 44)), {}, Not44(45, 44), Severity::kError},
      {"wide.jpg", EncodeJpeg(Gradient(44, 45)), {}, Not44(44, 45), Severity::kError},
      {"wide.ifg", EncodeIFG(Gradient(45, 44)), {}, Not44(45, 44), Severity::kError},
      {"short.raw", Bytes(kIconBytes - 1), {}, kWrongFileSizeMessage},
      {"long.raw", Bytes(kIconBytes + 1), {}, kWrongFileSizeMessage},
      {"bad.bmp", Bytes(60, 'B'), {}, kNotBmpMessage},
      {"exif.jpg", exif, {}, kNotJpegMessage},
      {"bad.png", EncodeBmp(icon), {}, kNotPngMessage},
      {"bad.ifg", Bytes(20, 'I'), {}, kNotIfegMessage},
      {"i.gif", EncodePng(icon), {}},
  };
  TempDir dir;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Converted<Image> c = ConvertIconPicture(dir.Put(row.name, row.input));
    if (!row.area.empty()) {
      ASSERT_TRUE(c.value) << (c.refusal ? c.refusal->text : "passed over");
      EXPECT_FALSE(c.refusal);
      Theme theme = NewTheme(ExampleMapValue());
      SetThemeIcon(theme, *c.value);
      const auto at = theme.Header.begin() + static_cast<std::ptrdiff_t>(kIconOffset);
      EXPECT_EQ(Bytes(at, at + static_cast<std::ptrdiff_t>(kIconBytes)), row.area);
    } else {
      ExpectNotTaken(c, row.message, row.severity);
    }
  }
}

}  // namespace
}  // namespace ssf::test
