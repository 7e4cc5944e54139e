// The format registry: each probe takes its own signature at its least length and nothing
// else, and a dialog filter built from the table maps back to the same formats.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pictures/PictureFormats.h"

namespace ssf {
namespace {

using F = PictureFormat;

// Builds a test header from the given leading bytes, padded with spaces (0x20) up to size, or cut
// to size when the start is longer, as with the five-byte IFEG case.
Bytes Head(std::initializer_list<uint8_t> start, size_t size) {
  Bytes b(start);
  b.resize(size, 0x20);
  return b;
}

// Splits on every separator, keeping empty parts between adjacent separators; the result always
// has at least one part, so an empty text gives one empty string.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t bar = text.find(separator); bar != std::string::npos; bar = text.find(separator, from)) {
    parts.push_back(text.substr(from, bar - from));
    from = bar + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}

// All seven formats, in the order the loops below try them.
constexpr PictureFormat kAll[] = {F::kBmp, F::kJpeg, F::kPng, F::kRaw, F::kIfeg, F::kAni2, F::kColorTab};

// Each case names the single format whose probe must accept it; std::nullopt means every probe
// must refuse it. The pairs pin each least length: BMP 2, PNG 8, JFIF 15, ANI2 10, IFEG 10, and a
// byte short is refused. A signature in the wrong letter case, or a JPEG with the 0xE1 marker
// instead of 0xE0, is taken by no probe.
TEST(PictureFormats, EachProbeTakesItsOwnSignatureOnly) {
  struct Case {
    const char* name;
    Bytes data;
    std::optional<PictureFormat> format;  // the one probe that takes it
  };
  const Case cases[] = {
      {"BMP of 2 bytes", Head({'B', 'M'}, 2), F::kBmp},
      {"B alone", Head({'B'}, 1), std::nullopt},
      {"PNG of 8 bytes", Head({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, 8), F::kPng},
      {"PNG of 7 bytes", Head({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A}, 7), std::nullopt},
      {"PNG with a wrong line end", Head({0x89, 'P', 'N', 'G', 0x0A, 0x0A, 0x1A, 0x0A}, 50), std::nullopt},
      {"JFIF of 15 bytes", Head({0xFF, 0xD8, 0xFF, 0xE0}, 15), F::kJpeg},
      {"JFIF of 14 bytes", Head({0xFF, 0xD8, 0xFF, 0xE0}, 14), std::nullopt},
      {"Exif JPEG", Head({0xFF, 0xD8, 0xFF, 0xE1}, 100), std::nullopt},
      {"ANI2 of 10 bytes", Head({'A', 'N', 'I', '2'}, 10), F::kAni2},
      {"ANI2 of 9 bytes", Head({'A', 'N', 'I', '2'}, 9), std::nullopt},
      {"ani2 in lower case", Head({'a', 'n', 'i', '2'}, 50), std::nullopt},
      {"IFEG of 10 bytes", Head({'I', 'F', 'E', 'G'}, 10), F::kIfeg},
      {"IFEG of 9 bytes", Head({'I', 'F', 'E', 'G'}, 9), std::nullopt},
      {"IFEG of 5 bytes", Bytes{'I', 'F', 'E', 'G', 1}, std::nullopt},
      {"Ifeg in mixed case", Head({'I', 'f', 'e', 'g'}, 50), std::nullopt},
      {"empty", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (PictureFormat f : kAll) {
      // Formats without a probe are skipped, so they are not checked here.
      if (FormatInfo(f).probe) {
        EXPECT_EQ(FormatInfo(f).probe(c.data), c.format == f) << FormatInfo(f).caption;
      }
    }
  }
}

// Runs all formats and a two-format subset, each with and without a leading "all supported" entry,
// so dialog indexes are checked both shifted and unshifted.
TEST(PictureFormats, DialogFilterMapsBackToItsFormats) {
  const PictureFormat some[] = {F::kPng, F::kAni2};
  for (const std::span<const PictureFormat> formats : {std::span<const PictureFormat>(kAll), std::span<const PictureFormat>(some)}) {
    for (const bool all_first : {false, true}) {
      SCOPED_TRACE(std::to_string(formats.size()) + (all_first ? " with all first" : ""));
      const PictureFilter filter{formats, all_first};
      // The filter string is flat caption|patterns pairs, so a filter offering n entries splits
      // into 2n parts.
      const std::vector<std::string> parts = Split(PictureDialogFilter(filter), '|');
      const size_t offered = formats.size() + (all_first ? 1 : 0);
      ASSERT_EQ(parts.size(), offered * 2);
      // Dialog filter indexes start at 1, so index 0 and the one after the last entry map to no
      // format.
      EXPECT_EQ(FormatOfFilter(filter, 0), std::nullopt);
      EXPECT_EQ(FormatOfFilter(filter, static_cast<int>(offered) + 1), std::nullopt);
      if (all_first) {
        // With all_first, index 1 is the combined entry, which stands for no single format.
        EXPECT_EQ(FormatOfFilter(filter, 1), std::nullopt);
      }
      // Part pair i sits at dialog index i + 1; starting at 1 skips the combined entry when there
      // is one.
      for (size_t i = all_first ? 1 : 0; i < offered; ++i) {
        const std::optional<PictureFormat> format = FormatOfFilter(filter, static_cast<int>(i) + 1);
        ASSERT_TRUE(format);
        EXPECT_EQ(parts[2 * i], FormatInfo(*format).caption);
        // Every pattern of the filter is an extension of its format, the first the one written.
        const std::vector<std::string> patterns = Split(parts[2 * i + 1], ';');
        EXPECT_EQ(patterns[0], "*" + MainExtension(*format));
        for (const std::string& pattern : patterns) {
          ASSERT_EQ(pattern[0], '*');
          // Dropping the leading '*' leaves ".ext", which must map back to the same format within
          // this set.
          EXPECT_EQ(FormatOfExtension(pattern.substr(1), formats), format) << pattern;
        }
      }
    }
  }
}

TEST(PictureFormats, ExtensionsInAnyCaseWithTheirDot) {
  const PictureFormat pictures[] = {F::kBmp, F::kJpeg, F::kPng, F::kRaw, F::kIfeg};
  struct Case {
    const char* extension;
    std::optional<PictureFormat> format;
  };
  // Matching ignores letter case but needs the leading dot, and only formats in the given set
  // count, so ".ani2" is refused here.
  const Case cases[] = {{".bmp", F::kBmp},   {".JPEG", F::kJpeg}, {".Jpg", F::kJpeg}, {".ifg", F::kIfeg},
                        {".ani2", std::nullopt}, {"jpg", std::nullopt}, {".gif", std::nullopt}, {"", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(FormatOfExtension(c.extension, pictures), c.format) << c.extension;
  // A file name's extension is everything from its last dot, a name of ".bmp" alone included.
  const Case names[] = {{"a.b.PNG", F::kPng}, {".bmp", F::kBmp}, {"raw", std::nullopt}, {"a.png.gif", std::nullopt}};
  for (const Case& c : names) EXPECT_EQ(FormatOfFileName(c.extension, pictures), c.format) << c.extension;
  // The main extension comes first within a format (.jpg before .jpeg), and the last separator
  // replaces the comma only before the final entry.
  EXPECT_EQ(ExtensionList(pictures, ", ", " или "), ".bmp, .jpg, .jpeg, .png, .raw или .ifg");
  // subspan(1, 2) is JPEG and PNG; the combined first entry lists all their patterns in one
  // caption, and each format then follows with its own.
  EXPECT_EQ(PictureDialogFilter({std::span(pictures).subspan(1, 2), true}),
            "Поддерживаемые изображения (*.jpg, *.jpeg, *.png)|*.jpg;*.jpeg;*.png|"
            "JPEG-изображение (*.jpg, *.jpeg)|*.jpg;*.jpeg|PNG-изображение (*.png)|*.png");
}

}  // namespace
}  // namespace ssf
