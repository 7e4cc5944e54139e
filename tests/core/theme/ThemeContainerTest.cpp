// The container's bytes as values: what a new theme holds, what a save keeps of a container
// made elsewhere, how the model finds its map, and why an open is refused.
#include <gtest/gtest.h>

#include <functional>

#include "MapTestSupport.h"
#include "base/ByteIO.h"
#include "base/Cp1251.h"
#include "theme/ThemeHeader.h"
#include "theme/ThemeLifeCycle.h"

namespace ssf {
namespace {

using test::ExampleMapValue;
using test::SavedExampleBytes;

TEST(ThemeContainer, ANewThemeIsItsHeaderAndAnEmptySizeTable) {
  const Bytes b = SerializeTheme(NewTheme(ExampleMapValue()));
  Bytes expected(0xFE0, 0);
  auto put = [&](size_t at, std::string_view s) { std::copy(s.begin(), s.end(), expected.begin() + at); };
  put(0, "SAMSUNG THEME");
  put(14, "EXAMPLE-100");
  put(32, "Автор темы");
  put(85, "Название темы");
  put(140, "1.0");
  WriteI32LE(expected, 148, 3);
  WriteI32LE(expected, 156, 0xFD0);
  WriteI32LE(expected, 160, 0xFE0);
  EXPECT_EQ(b, expected);
}

// A container made elsewhere may hold anything in its reserved bytes, fill its text fields
// to the last byte and leave junk after the size table. Each field is read at its own width;
// a save keeps every byte before the size table (the count at 148 included) and zeroes only
// the gap up to the file data.
TEST(ThemeContainer, ForeignHeaderBytesSurviveASaveAndTheGapIsZeroed) {
  Bytes b = SavedExampleBytes();
  for (size_t at : {13, 31, 84, 137, 138, 139, 146, 147, 152, 153, 154, 155, 164, 166, 167}) {
    b[at] = static_cast<uint8_t>(0xA0 + at % 16);
  }
  std::fill(b.begin() + 32, b.begin() + 84, 'a');         // author: 52 bytes, no zero
  std::fill(b.begin() + 85, b.begin() + 137, 'n');        // name: 52 bytes, no zero
  std::fill(b.begin() + 140, b.begin() + 146, 'v');       // version: read with byte 145
  WriteI32LE(b, 148, 5);                                   // more than the map's 3
  std::fill(b.begin() + 0xFC8, b.begin() + 0xFD0, 0x5A);  // after the icon area
  std::fill(b.begin() + 0xFDC, b.begin() + 0xFE0, 0xEE);  // the gap after the size table

  const ThemeMap map = ExampleMapValue();
  const Theme theme = ParseTheme(b, map);
  EXPECT_EQ(HeaderText(theme, kAuthorField), std::string(52, 'a'));
  EXPECT_EQ(HeaderText(theme, kNameField), std::string(52, 'n'));
  EXPECT_EQ(HeaderText(theme, kVersionField), std::string(6, 'v'));
  EXPECT_EQ(theme.StoredFiles(), 3);

  const Converted<ThemeForSave> saved = SerializeThemeForSave(theme, map, "resaved.ssf");
  ASSERT_TRUE(saved.value);
  Bytes expected = b;
  std::fill(expected.begin() + 0xFDC, expected.begin() + 0xFE0, 0);
  EXPECT_EQ(saved.value->bytes, expected);
}

// Windows-1251 is what the phone's tools write: a Cyrillic model reaches the container as
// those bytes and finds its map by them. The model field holds 17 bytes: a longer model is
// cut, and the cut name finds the map of that name.
TEST(ThemeContainer, TheModelIsWindows1251Of17BytesAndFindsItsMap) {
  test::TempDir maps;
  test::WriteMap(maps / "tel.rxt", test::ExampleMapWith("EXAMPLE-100", "ТЕЛЕФОН-7"));
  test::WriteMap(maps / "m17.rxt", test::ExampleMapWith("EXAMPLE-100", "ABCDEFGHIJKLMNOPQ"));
  test::WriteMap(maps / "m18.rxt", test::ExampleMapWith("EXAMPLE-100", "ABCDEFGHIJKLMNOPQR"));
  struct Row {
    const char* map;
    const char* found;
  };
  for (const Row& r : {Row{"tel.rxt", "tel.rxt"}, Row{"m17.rxt", "m17.rxt"}, Row{"m18.rxt", "m17.rxt"}}) {
    SCOPED_TRACE(r.map);
    const Bytes b = SerializeTheme(NewTheme(ReadThemeMap(maps / r.map).map));
    EXPECT_EQ(b[31], 0);  // the field's last byte ends the text
    const std::optional<std::filesystem::path> found = FindMapForTheme(b, maps.path());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename(), r.found);
  }
  const Bytes tel = SerializeTheme(NewTheme(ReadThemeMap(maps / "tel.rxt").map));
  const std::string model = Utf8ToCp1251("ТЕЛЕФОН-7");
  EXPECT_EQ(std::string(tel.begin() + 14, tel.begin() + 14 + static_cast<std::ptrdiff_t>(model.size())), model);
}

// Why an open is refused: the reason a caller acts on, the text it shows and the fault.
TEST(ThemeContainer, AnOpenIsRefusedWithItsReason) {
  test::TempDir dir;
  std::filesystem::create_directory(dir / "maps");
  test::WriteMap(dir / "maps" / "example.rxt", test::kExampleMap);
  test::WriteMap(dir / "maps" / "broken.rxt", test::ExampleMapWith("EXAMPLE-100\"", "BROKEN\">\n<FOO"));
  struct Row {
    const char* name;
    std::function<void(Bytes&)> edit;
    RefusalReason reason;
    const char* says;  // in the text, or for a bad theme in the details
  };
  const Row rows[] = {
      {"signature", [](Bytes& b) { b[12] = 'F'; }, RefusalReason::kBadTheme, "Ошибка в сигнатуре 1"},
      {"zero FilesTable", [](Bytes& b) { WriteI32LE(b, 156, 0); }, RefusalReason::kBadTheme,
       "Нулевой указатель размеров файлов"},
      {"zero FilesStart", [](Bytes& b) { WriteI32LE(b, 160, 0); }, RefusalReason::kBadTheme,
       "Нулевой указатель начала файлов"},
      {"no map", [](Bytes& b) { b[14] = 'X'; }, RefusalReason::kNoMap, "XXAMPLE-100"},
      {"map with errors", [](Bytes& b) { std::copy_n("BROKEN\0", 7, b.begin() + 14); }, RefusalReason::kMapErrors,
       "В карте темы [broken.rxt]"},
      {"header", [](Bytes& b) { b.resize(150); }, RefusalReason::kDamaged, "заголовок"},
      {"icon area", [](Bytes& b) { b.resize(3000); }, RefusalReason::kDamaged, "иконки"},
      {"size table", [](Bytes& b) { b.resize(0xFD6); }, RefusalReason::kDamaged, "0xFD0"},
      {"file data", [](Bytes& b) { b.resize(b.size() - 1); }, RefusalReason::kDamaged, "47 байт"},
      {"sizes beyond the file", [](Bytes& b) { WriteU32LE(b, 0xFD4, 0xFFFFFFFF); }, RefusalReason::kDamaged,
       "от смещения 0xFE0"},
      {"table offset outside", [](Bytes& b) { WriteI32LE(b, 156, 0x7FFFFFF0); }, RefusalReason::kDamaged,
       "0x7FFFFFF0"},
      {"negative table offset", [](Bytes& b) { WriteI32LE(b, 156, -4); }, RefusalReason::kDamaged, "-4"},
      {"data offset outside", [](Bytes& b) { WriteI32LE(b, 160, 0x10000); }, RefusalReason::kDamaged, "0x10000"},
      {"data inside the table", [](Bytes& b) { WriteI32LE(b, 160, 0xFD8); }, RefusalReason::kDamaged, "0xFD8"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Bytes b = SavedExampleBytes();
    r.edit(b);
    test::WriteFile(dir / "t.ssf", b);
    const ThemeOutcome out = OpenThemeContainer(dir / "t.ssf", dir / "maps");
    EXPECT_FALSE(out.theme);
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->reason, r.reason);
    const std::string& said = r.reason == RefusalReason::kBadTheme ? out.refusal->details : out.refusal->text;
    EXPECT_NE(said.find(r.says), std::string::npos) << said;
    if (r.reason == RefusalReason::kBadTheme) {
      EXPECT_EQ(out.refusal->text, kBadThemeMessage);
    }
    if (r.reason == RefusalReason::kDamaged) {
      EXPECT_NE(out.refusal->text.find("t.ssf"), std::string::npos);
    }
    // Only a damaged container makes the command line's reader throw; the others are refusals.
    if (r.reason == RefusalReason::kDamaged) {
      EXPECT_THROW(ReadThemeFile(dir / "t.ssf", dir / "maps"), SsfError);
    } else {
      EXPECT_TRUE(ReadThemeFile(dir / "t.ssf", dir / "maps").refusal);
    }
  }
}

TEST(ThemeContainer, TheTypeByteAndTheIconAreaReadAsTheyAre) {
  const ThemeMap map = ExampleMapValue();
  for (auto [byte, index] : {std::pair{0, 0}, {1, 1}, {7, -1}}) {
    Bytes b = SavedExampleBytes();
    b[165] = static_cast<uint8_t>(byte);
    EXPECT_EQ(ThemeTypeIndex(ParseTheme(b, map)), index) << byte;
  }
  Bytes b = SavedExampleBytes();
  WriteU16LE(b, 168, 0xF800);                       // pixel (0, 0): red
  WriteU16LE(b, 168 + 2 * (44 * 44 - 1), 0xFFFF);  // pixel (43, 43): white
  const Image icon = ThemeIconPicture(ParseTheme(b, map));
  ASSERT_EQ(icon.width, 44u);
  EXPECT_EQ(Bytes(icon.Pixel(0, 0), icon.Pixel(0, 0) + 3), (Bytes{0, 0, 248}));
  EXPECT_EQ(Bytes(icon.Pixel(43, 43), icon.Pixel(43, 43) + 3), (Bytes{248, 252, 248}));
  EXPECT_EQ(Bytes(icon.Pixel(1, 0), icon.Pixel(1, 0) + 3), (Bytes{0, 0, 0}));
}

// A colour theme of a map without files is its header alone, and opens again.
TEST(ThemeContainer, AColourThemeWithoutFilesIsItsHeader) {
  const ThemeMap map = ParseThemeMap(test::Lines("<THEMESIGN \"SAMSUNG THEME\" \"COLOUR\">\n"
                                                 "<THEMESETTINGS \"0xB0\" \"0xB0\" \"0\" \"NO\">\n"
                                                 "<COLORTHEMESSETTINGS \"YES\">\n"),
                                     {}, "c.rxt")
                           .map;
  const Converted<ThemeForSave> saved = SerializeThemeForSave(NewTheme(map), map, "c.ssf");
  ASSERT_TRUE(saved.value);
  EXPECT_EQ(saved.value->bytes.size(), 0xB0u);
  EXPECT_EQ(ParseTheme(saved.value->bytes, map).StoredFiles(), 0);
}

}  // namespace
}  // namespace ssf
