/*
 * Tests the maps and check-map commands of ssftool. maps lists each map in the --maps folder as
 * its model and file name separated by a tab. check-map prints one summary line for a clean map
 * and the numbered error report for a faulty one. With --json it prints an object with the map,
 * the model and each error's line and kind instead. A map that cannot be loaded gives nothing on
 * standard output and its message on standard error, or an object with "error" under --json.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "MapTestSupport.h"

namespace ssf {
namespace {

using test::ExampleMapWith;
using test::RunCli;

// The maps are written x.rxt first, yet e.rxt is listed first, so the listing does not follow the
// order of writing.
TEST(CliMaps, ListsModelTabFileName) {
  test::TempDir dir;
  test::WriteMap(dir / "x.rxt", ExampleMapWith("EXAMPLE-100", "Модель X"));
  test::WriteMap(dir / "e.rxt", test::kExampleMap);
  auto r = RunCli({"--maps", dir.path().string(), "maps"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "EXAMPLE-100\te.rxt\nМодель X\tx.rxt\n");

  // A folder with no maps exits 1; an extra word after maps exits 2.
  test::TempDir empty;
  r = RunCli({"--maps", empty.path().string(), "maps"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("нет карт тем в папке"), std::string::npos);
  EXPECT_EQ(RunCli({"maps", "extra"}).code, 2);
}

TEST(CliMaps, CheckMapCleanMapPrintsOneLine) {
  test::TempDir dir;
  test::WriteMap(dir / "e.rxt", test::kExampleMap);
  auto r = RunCli({"check-map", (dir / "e.rxt").string()});
  EXPECT_EQ(r.code, 0) << r.err;
  // The summary line gives the file count, both table offsets as four hex digits, and whether an
  // icon and a colour theme are set.
  EXPECT_EQ(r.out,
            "e.rxt: ошибок нет, модель EXAMPLE-100, файлов темы: 3, FilesTable 0x0FD0, FilesStart 0x0FE0, "
            "иконка: есть, цветовая тема: нет\n");
}

TEST(CliMaps, CheckMapPrintsTheWholeErrorReport) {
  test::TempDir dir;
  // Raising the declared count from 3 to 4 leaves three FILE lines, so the only error is the count
  // mismatch, reported without a line.
  test::WriteMap(dir / "count4.rxt", ExampleMapWith("\"3\" \"YES\"", "\"4\" \"YES\""));
  auto r = RunCli({"check-map", (dir / "count4.rxt").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out,
            "В карте темы [count4.rxt] допущены ошибки!\n"
            "Не были обработаны следующие строки или допущены следующие ошибки:\n\n"
            "1. Количество файлов в теме не совпадает с количеством описанных файлов в карте темы!\n");

  // The colour table line becomes a bad number, a short FILE line and an unknown block, leaving
  // two files against a count of 3. The report lists the line errors in file order, each quoting
  // its line with its leading spaces and comment, and puts the count error last.
  std::string lines = ExampleMapWith("<FILE \"Цвета\" \"3\" \"COLORTAB\" \"1024\">\n",
                                     "<FILE \"a\" \"x\" \"JPG\" \"240\" \"320\">\n"
                                     "<FILE \"a\" \"1\" \"JPG\" \"240\">\n"
                                     "  <FOO \"x\">  ; note\n");
  test::WriteMap(dir / "lines.rxt", lines);
  r = RunCli({"check-map", (dir / "lines.rxt").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out,
            "В карте темы [lines.rxt] допущены ошибки!\n"
            "Не были обработаны следующие строки или допущены следующие ошибки:\n\n"
            "1. <FILE \"a\" \"x\" \"JPG\" \"240\" \"320\"> - некорректное числовое значение одного из параметров.\n"
            "2. <FILE \"a\" \"1\" \"JPG\" \"240\"> - некорректное число параметров в строке.\n"
            "3.   <FOO \"x\">  ; note - неизвестный программе блок.\n"
            "4. Количество файлов в теме не совпадает с количеством описанных файлов в карте темы!\n");
}

// The same report for a program: each error with its line (null for the values taken
// together) and kind, and an object with "error" for a map that could not be read.
TEST(CliMaps, CheckMapAsJsonListsErrorsByLineAndKind) {
  test::TempDir dir;
  test::WriteMap(dir / "lines.rxt", ExampleMapWith("<FILE \"Цвета\" \"3\" \"COLORTAB\" \"1024\">\n",
                                                   "<FILE \"a\" \"x\" \"JPG\" \"240\" \"320\">\n"
                                                   "<FILE \"a\" \"1\" \"JPG\" \"240\">\n  <FOO \"x\">\n"));
  auto r = RunCli({"check-map", (dir / "lines.rxt").string(), "--json"});
  EXPECT_EQ(r.code, 1) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["map"], "lines.rxt");
  EXPECT_EQ(j["model"], "EXAMPLE-100");
  ASSERT_EQ(j["errors"].size(), 4u) << r.out;
  // Line numbers are 1-based positions in the map file; the count error, found over the whole map,
  // has a null line.
  EXPECT_EQ(j["errors"][0]["line"], 9);
  EXPECT_EQ(j["errors"][0]["kind"], "bad_number");
  EXPECT_EQ(j["errors"][1]["line"], 10);
  EXPECT_EQ(j["errors"][1]["kind"], "param_count");
  EXPECT_EQ(j["errors"][2]["line"], 11);
  EXPECT_EQ(j["errors"][2]["kind"], "unknown_block");
  EXPECT_TRUE(j["errors"][3]["line"].is_null());
  EXPECT_EQ(j["errors"][3]["kind"], "values");
  EXPECT_EQ(j["errors"][3]["text"], "Количество файлов в теме не совпадает с количеством описанных файлов в карте темы!");

  // A stray closing tag stops the load, so --json prints only an error that names the file; --json
  // may come before the path.
  test::WriteMap(dir / "stray.rxt", "</GROUP>\n");
  r = RunCli({"check-map", "--json", (dir / "stray.rxt").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(nlohmann::json::parse(r.out)["error"].get<std::string>().find("stray.rxt"), std::string::npos) << r.out;
  test::WriteMap(dir / "e.rxt", test::kExampleMap);
  r = RunCli({"check-map", "--json", (dir / "e.rxt").string()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(nlohmann::json::parse(r.out)["errors"].empty());
}

TEST(CliMaps, CheckMapStoppedLoadGoesToStderr) {
  test::TempDir dir;
  test::WriteMap(dir / "stray.rxt", "</GROUP>\n");
  auto r = RunCli({"check-map", (dir / "stray.rxt").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("stray.rxt"), std::string::npos) << r.err;
  r = RunCli({"check-map", (dir / "missing.rxt").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("missing.rxt"), std::string::npos) << r.err;
  // check-map without a map path is a usage error.
  EXPECT_EQ(RunCli({"check-map"}).code, 2);

  // A picture is refused whole instead of being reported line by line as binary noise.
  test::WriteFile(dir / "wall.jpg", std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', '\n'});
  // The bytes of a JPEG header are refused whole, with the line where binary data shows, instead
  // of being parsed as map lines.
  r = RunCli({"check-map", (dir / "wall.jpg").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("wall.jpg не является текстовой картой темы (двоичные данные в строке 1)"), std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace ssf
