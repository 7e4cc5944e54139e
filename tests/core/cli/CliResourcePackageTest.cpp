// ssftool export-res, import-res and new --from: a theme file's files as a resource package
// and back, refusals on stderr with exit 1 and the theme left as it was.
#include <gtest/gtest.h>

#include "MapTestSupport.h"
#include "ShapedThemeFiles.h"
#include "platform/PathText.h"

namespace ssf::test {
namespace {

namespace fs = std::filesystem;

// A maps folder with one map and a saved theme of it with distinct files.
struct CliResourcePackage : ::testing::Test {
  TempDir dir;
  ThemeMap map;
  fs::path theme = dir / "t.ssf";
  fs::path out = dir / "cli";

  CliResourcePackage() { UseMap("example.rxt", kExampleMap); }
  void UseMap(const std::string& name, const std::string& text) {
    fs::remove_all(dir / "ThemeMaps");
    fs::create_directories(dir / "ThemeMaps");
    fs::create_directories(out);
    WriteMap(dir / "ThemeMaps" / name, text);
    map = MapValue(text);
    Theme t = NewTheme(map);
    FillDistinct(map, t);
    WriteFile(theme, SerializeTheme(t));
  }
  CliResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--maps", Utf8FromPath(dir / "ThemeMaps")});
    return RunCli(args);
  }
  std::vector<Bytes> SlotsOf(const fs::path& file) { return Slots(ParseTheme(ReadFile(file), map)); }
};

TEST_F(CliResourcePackage, ExportsAndImports) {
  const std::vector<Bytes> original = SlotsOf(theme);
  auto r = Run({"export-res", Utf8FromPath(theme), Utf8FromPath(out / "x.res")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadFile(out / "Resources" / u8"Цвета.tab"), original[2]);

  const std::string colours(1024, 'c');  // the map's length for the colour table
  WriteText(out / "Resources" / u8"Цвета.tab", colours);
  r = Run({"import-res", Utf8FromPath(theme), Utf8FromPath(out / "x.res"), "-o", Utf8FromPath(dir / "new.ssf")});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<Bytes> imported = SlotsOf(dir / "new.ssf");
  ASSERT_EQ(imported.size(), 3u);
  EXPECT_EQ(imported[2], Bytes(colours.begin(), colours.end()));

  // Without -o the theme is replaced in place.
  r = Run({"import-res", Utf8FromPath(theme), Utf8FromPath(out / "x.res")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(ReadFile(theme), ReadFile(dir / "new.ssf"));

  // Refusals: the message on stderr, exit 1, the theme untouched.
  const Bytes kept = ReadFile(theme);
  WriteText(out / "x.res", "[ResProperties]\nThemeSignMobile=EXAMPLE-100\nThemeFilesCount=2\n");
  r = Run({"import-res", Utf8FromPath(theme), Utf8FromPath(out / "x.res")});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "Импорт данных ресурсов невозможен!\nКоличество ресурсов, нужных для темы не соответствует "
                   "количеству импортируемых файлов!\n");
  WriteText(out / "x.res", "[ResProperties]\nThemeSignMobile=EXAMPLE-100\nThemeFilesCount=3\n");
  fs::remove(out / "Resources" / u8"Цвета.tab");
  r = Run({"import-res", Utf8FromPath(theme), Utf8FromPath(out / "x.res")});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(Contains(r.err, Utf8FromPath(out / "Resources" / u8"Цвета.tab"))) << r.err;
  EXPECT_EQ(ReadFile(theme), kept);
  // A package that is not there is named as missing, not as one of another theme type.
  for (const std::vector<std::string>& cmd :
       {std::vector<std::string>{"import-res", Utf8FromPath(theme), Utf8FromPath(out / "none.res")},
        std::vector<std::string>{"new", "--model", "EXAMPLE-100", "-o", Utf8FromPath(dir / "n.ssf"), "--from",
                                 Utf8FromPath(out / "none.res")}}) {
    r = Run(cmd);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "Не найден файл пакета ресурсов: " + Utf8FromPath(out / "none.res") + "\n") << cmd[0];
  }
  EXPECT_EQ(ReadFile(theme), kept);

  r = Run({"import-res", Utf8FromPath(theme)});
  EXPECT_EQ(r.code, 2);
}

TEST_F(CliResourcePackage, NewFromAPackageHoldsItsFiles) {
  auto r = Run({"export-res", Utf8FromPath(theme), Utf8FromPath(out / "y.res")});
  ASSERT_EQ(r.code, 0) << r.err;
  r = Run({"new", "--model", "EXAMPLE-100", "-o", Utf8FromPath(dir / "from.ssf"), "--from", Utf8FromPath(out / "y.res")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(SlotsOf(dir / "from.ssf"), SlotsOf(theme));

  fs::remove(out / "Resources" / u8"Цвета.tab");
  r = Run({"new", "--model", "EXAMPLE-100", "-o", Utf8FromPath(dir / "none.ssf"), "--from", Utf8FromPath(out / "y.res")});
  EXPECT_EQ(r.code, 1);
  EXPECT_FALSE(fs::exists(dir / "none.ssf"));
}

// ssftool lays a package out as the editor does: names that collide get a file each.
TEST_F(CliResourcePackage, ExportWritesAndCountsCollidingNamesAsTheEditorDoes) {
  std::string clash =
      "<THEMESIGN Main=\"SAMSUNG THEME\" Mobile=\"CLASH-1\">\n"
      "<THEMESETTINGS FilesTable=\"0xB0\" FilesStart=\"0x200\" \"4\" \"NO\">\n";
  for (const char* c : {"same", "SAME", "sa/me", ".."}) clash += std::string("<FILE \"") + c + "\" \"1\" \"COLORTAB\" \"4\">\n";
  UseMap("clash.rxt", clash);
  auto r = Run({"export-res", Utf8FromPath(theme), Utf8FromPath(out / "p.res")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Contains(r.out, "Экспортировано файлов: 4 ")) << r.out;
  EXPECT_EQ(FilesUnder(out / "Resources"), (std::set<std::string>{"same.tab", "SAME~2.tab", "same~3.tab", "_.tab"}));
}

// A linked descriptor is refused and the file it points to stays as it was.
TEST_F(CliResourcePackage, ExportRefusesALinkedDescriptor) {
  const Bytes kept = ReadFile(theme);
  fs::create_symlink(theme, out / "p.res");
  auto r = Run({"export-res", Utf8FromPath(theme), Utf8FromPath(out / "p.res")});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(Contains(r.err, "ссылка")) << r.err;
  EXPECT_EQ(ReadFile(theme), kept);
}

}  // namespace
}  // namespace ssf::test
