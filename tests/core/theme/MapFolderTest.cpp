/*
 * Tests the map folder helpers over real files. Listing keeps only .rxt files, in any letter case,
 * that are regular files with a THEMESIGN block, sorted by name byte-wise. Reading a map's model
 * takes the first sign unchecked, and the search by model takes the first exact match in that
 * order. The maps shipped in the source tree are loaded through the editor loader and must raise
 * no message.
 */
#include <gtest/gtest.h>

#include <set>

#include "MapTestSupport.h"
#include "ScriptedUi.h"
#include "base/SsfError.h"
#include "editor/ThemeMapLoader.h"

namespace ssf {
namespace {

namespace fs = std::filesystem;
using test::ExampleMapWith;

// Model names in the order ListThemeMaps left them, so the assertions check the sorting.
std::vector<std::string> Models(const EditorState& s) {
  std::vector<std::string> models;
  for (const ListedMap& m : s.Maps) models.push_back(m.model);
  return models;
}

// Puts a different Mobile value into the example map, leaving everything else as it is.
std::string MapFor(const std::string& mobile) {
  return ExampleMapWith("Mobile=\"EXAMPLE-100\"", "Mobile=\"" + mobile + "\"");
}

TEST(MapFolder, ListingIsByNameAndSkipsMapsWithoutThemeSign) {
  test::TempDir dir;
  test::WriteMap(dir / "bb.rxt", MapFor("Бета"));
  test::WriteMap(dir / "a.RXT", MapFor("ALPHA"));
  test::WriteMap(dir / "B.rxt", MapFor("UPPER"));  // 'B' sorts before 'a' byte-wise
  test::WriteMap(dir / "c.rxt", "; no sign here\n<FILE \"x\" \"1\" \"JPG\" \"1\" \"1\">\n");
  test::WriteMap(dir / "d.txt", MapFor("NOT A MAP"));
  fs::create_directory(dir / "e.rxt");
  EditorState s;
  ListThemeMaps(s, dir.path());
  ASSERT_EQ(s.Maps.size(), 3u);
  // Byte-wise order puts "B.rxt" before "a.RXT" and "bb.rxt"; c.rxt (no sign), d.txt and the
  // folder e.rxt are left out.
  EXPECT_EQ(Models(s), (std::vector<std::string>{"UPPER", "ALPHA", "Бета"}));
  EXPECT_EQ(s.Maps[0].path, dir / "B.rxt");
  EXPECT_EQ(s.Maps[2].path, dir / "bb.rxt");

  EditorState none;
  none.Maps = {{"stale", "stale.rxt"}};
  // A missing folder clears the old list rather than keeping it.
  ListThemeMaps(none, dir / "missing");
  EXPECT_TRUE(none.Maps.empty());
}

TEST(MapFolder, ReadMapMobileTakesFirstThemeSignWithoutCheckingIt) {
  test::TempDir dir;
  test::WriteMap(dir / "m.rxt", "<THEMESIGN \"X\" \"FIRST\" \"extra\">\n<THEMESIGN \"SAMSUNG THEME\" \"SECOND\">\n");
  test::WriteMap(dir / "n.rxt", "<GROUP \"a\">\n");
  // The Main value and the extra field of the first sign are not checked, and the second sign is
  // ignored.
  EXPECT_EQ(ReadMapMobile(dir / "m.rxt"), "FIRST");
  // A map with no THEMESIGN gives the text "ERROR" rather than throwing; only a missing file
  // throws.
  EXPECT_EQ(ReadMapMobile(dir / "n.rxt"), "ERROR");
  EXPECT_THROW(ReadMapMobile(dir / "none.rxt"), SsfError);
}

TEST(MapFolder, FindMapForMobileTakesFirstExactMatch) {
  test::TempDir dir;
  test::WriteMap(dir / "one.rxt", MapFor("QB-1"));
  test::WriteMap(dir / "two.rxt", MapFor("QB-1"));
  test::WriteMap(dir / "zed.rxt", MapFor("Модель"));
  // Two maps share the model; the first in name order wins.
  EXPECT_EQ(FindMapForMobile(dir.path(), "QB-1"), dir / "one.rxt");
  EXPECT_EQ(FindMapForMobile(dir.path(), "Модель"), dir / "zed.rxt");
  // The match is case-sensitive, and a missing folder gives no match instead of an error.
  EXPECT_EQ(FindMapForMobile(dir.path(), "qb-1"), std::nullopt);
  EXPECT_EQ(FindMapForMobile(dir / "missing", "QB-1"), std::nullopt);
}

// Every map we ship loads cleanly, and the full-size model uses every kind in nested groups.
TEST(MapFolder, ShippedMapsLoadWithoutErrors) {
  fs::path maps = fs::path(SSF_SOURCE_DIR) / "ThemeMaps";
  EditorState listed;
  ListThemeMaps(listed, maps);
  EXPECT_EQ(Models(listed), (std::vector<std::string>{"EXAMPLE-100", "QB-C176", "QB-X240"}));
  for (const fs::path& map : ListMapFiles(maps)) {
    EditorState s;
    ViewState v;
    test::ScriptedUi ui;
    LoadThemeMap(s, v, ui, map);
    EXPECT_TRUE(s.MapValid) << map;
    EXPECT_TRUE(ui.messages.empty()) << map << ": " << (ui.messages.empty() ? "" : ui.messages[0].text);
    const ThemeMap& m = s.Map;
    // Every file node in the tree must be matched by a declared file, so the counts agree.
    EXPECT_EQ(m.Tree.FileNodeCount(), m.FilesCount) << map;  // no empty group shifts the files
    if (map.filename() == "QB-X240.rxt") {
      std::set<std::string> kinds;
      for (const auto& f : m.ThemeFiles) kinds.insert(f.f_type);
      // The full-size model must use each of these five kinds at least once.
      EXPECT_EQ(kinds, (std::set<std::string>{"ANI2", "COLORTAB", "IFG", "JPG", "RAW"}));
      EXPECT_EQ(m.FilesCount, 40);
      EXPECT_TRUE(m.HasIcon);
    }
    if (map.filename() == "QB-C176.rxt") {
      EXPECT_TRUE(m.IsColorTheme);
      EXPECT_FALSE(m.HasIcon);
      EXPECT_EQ(m.FilesTable, 0xB0);
    }
  }
}

}  // namespace
}  // namespace ssf
