// The resource package as values: a theme of a parsed map written to a folder and read back,
// the names its files get, and what a package from a stranger is refused for.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>

#include "MapTestSupport.h"
#include "ShapedThemeFiles.h"
#include "base/FileIO.h"
#include "platform/PathText.h"
#include "theme/ResourcePackage.h"

namespace ssf::test {
namespace {

namespace fs = std::filesystem;

// A theme of `map` with distinct files, and a package folder beside it.
struct ResourcePackage : ::testing::Test {
  TempDir dir;
  fs::path pkg = dir / "pkg";
  ThemeMap map;
  Theme theme;

  ResourcePackage() {
    fs::create_directory(pkg);
    Use(ExampleMapValue());
  }
  void Use(ThemeMap m, const std::set<size_t>& empty = {}) {
    map = std::move(m);
    theme = NewTheme(map);
    FillDistinct(map, theme, empty);
  }
  void Export() { ExportResourcePackage(map, theme, pkg / "p.res"); }
  Converted<ResourceFiles> Read() { return ReadResourcePackage(map, theme, pkg / "p.res"); }
  // The slots of a fresh theme of the map once the package's files went in.
  std::vector<Bytes> Imported() {
    Converted<ResourceFiles> files = Read();
    EXPECT_TRUE(files.value) << (files.refusal ? files.refusal->text : "");
    Theme back = NewTheme(map);
    if (files.value) ApplyResourceFiles(back, std::move(*files.value));
    return Slots(back);
  }
  // The refusal of reading the package; a failure when it was read.
  Refusal Refused() {
    Converted<ResourceFiles> files = Read();
    EXPECT_FALSE(files.value);
    EXPECT_TRUE(files.refusal);
    return files.refusal.value_or(Refusal{});
  }
};

TEST_F(ResourcePackage, FortyFileThemeRoundTripsThroughAPackage) {
  Use(ReadThemeMap(fs::path(SSF_SOURCE_DIR) / "ThemeMaps" / "QB-X240.rxt").map, {1, 20, 38});
  const std::vector<Bytes> exported = Slots(theme);
  ExportResourcePackage(map, theme, pkg / "theme.res");

  EXPECT_EQ(ReadText(pkg / "theme.res"), "[ResProperties]\nThemeSignMobile=QB-X240\nThemeFilesCount=40\n");
  const fs::path res = pkg / "Resources";
  EXPECT_EQ(ReadFile(res / u8"Рабочий стол" / u8"Обои.jpg"), exported[0]);
  EXPECT_EQ(ReadFile(res / u8"Рабочий стол" / u8"Индикаторы" / u8"Антенна.ani2"), exported[2]);
  EXPECT_EQ(ReadFile(res / u8"Рабочий стол" / u8"Индикаторы" / u8"Новое сообщение.ifg"), exported[4]);
  EXPECT_EQ(ReadFile(res / u8"Главное меню" / u8"Фон меню.raw"), exported[6]);
  EXPECT_EQ(ReadFile(res / u8"Цвета.tab"), exported[38]);
  EXPECT_EQ(fs::file_size(res / u8"Рабочий стол" / u8"Фон заставки.jpg"), 0u);  // an empty slot
  // Two groups hold a "Сообщения": they stay apart in their own folders.
  EXPECT_EQ(FilesUnder(res).size(), 40u);
  EXPECT_EQ(LayOutPackage(map, theme).files.size(), 40u);

  Converted<ResourceFiles> files = ReadResourcePackage(map, NewTheme(map), pkg / "theme.res");
  ASSERT_TRUE(files.value);
  Theme back = NewTheme(map);
  ApplyResourceFiles(back, std::move(*files.value));
  EXPECT_EQ(Slots(back), exported);
  EXPECT_EQ(back.StoredFiles(), 37);
}

TEST_F(ResourcePackage, ExportOverAPackageKeepsTheDescriptorsOtherContent) {
  WriteText(pkg / "p.res",
            "; mine\n[Other]\nA=1\n\n[ResProperties]\nThemeFilesCount=99\nNote=kept\nThemeSignMobile=X\n");
  fs::create_directories(pkg / "Resources");
  WriteText(pkg / "Resources" / u8"Цвета.tab", "old bytes, longer than the new ones");
  Export();
  EXPECT_EQ(ReadText(pkg / "p.res"),
            "; mine\n[Other]\nA=1\n\n[ResProperties]\nThemeFilesCount=3\nNote=kept\nThemeSignMobile=EXAMPLE-100\n");
  EXPECT_EQ(ReadFile(pkg / "Resources" / u8"Цвета.tab"), theme.NewFiles[2].f_file);
}

// The descriptor is checked before the files: a package of another theme is refused with a
// warning, not as one with missing files, whatever its folder holds.
TEST_F(ResourcePackage, ADescriptorOfAnotherThemeIsRefusedWithAWarning) {
  struct Case {
    const char* descriptor;
    const char* text;
  };
  const Case cases[] = {
      {"[ResProperties]\nThemeSignMobile=QB-X240\nThemeFilesCount=3\n", kResWrongModel},
      {"[ResProperties]\nThemeSignMobile=example-100\nThemeFilesCount=3\n", kResWrongModel},  // case counts
      {"[ResProperties]\nThemeFilesCount=3\n", kResWrongModel},
      {"[ResProperties]\nThemeSignMobile=EXAMPLE-100\nThemeFilesCount=4\n", kResWrongCount},
      {"[ResProperties]\nThemeSignMobile=EXAMPLE-100\nThemeFilesCount=three\n", kResWrongCount},
      {"[ResProperties]\nThemeSignMobile=EXAMPLE-100\n", kResWrongCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.descriptor);
    WriteText(pkg / "p.res", c.descriptor);
    const Refusal refusal = Refused();
    EXPECT_EQ(refusal.text, c.text);
    EXPECT_EQ(refusal.severity, Severity::kWarning);
    EXPECT_EQ(refusal.reason, RefusalReason::kOtherTheme);
  }
}

TEST_F(ResourcePackage, MissingFilesAreListedInTreeOrder) {
  Export();
  const fs::path first = pkg / "Resources" / u8"Рабочий стол" / u8"Обои.jpg";
  const fs::path last = pkg / "Resources" / u8"Цвета.tab";
  fs::remove(last);
  fs::remove(first);
  const Refusal refusal = Refused();
  EXPECT_EQ(refusal.text, std::string(kResMissingFiles) + Utf8FromPath(first) + "\r\n" + Utf8FromPath(last) + "\r\n");
  EXPECT_EQ(refusal.severity, Severity::kError);
}

TEST_F(ResourcePackage, AFileThatCannotBeReadIsNamed) {
  Export();
  // /proc/self/mem is a regular file that cannot be read from its start, whoever runs the test.
  const fs::path last = pkg / "Resources" / u8"Цвета.tab";
  fs::remove(last);
  fs::create_symlink("/proc/self/mem", last);
  const std::string error = ErrorOf([&] { Read(); });
  EXPECT_TRUE(Contains(error, Utf8FromPath(last))) << error;
}

// An IFEG file too short for its header is no IFEG file, as it is to every other reader.
TEST_F(ResourcePackage, AnIfegFileTooShortForItsHeaderIsRefused) {
  Use(ReadThemeMap(fs::path(SSF_SOURCE_DIR) / "ThemeMaps" / "QB-X240.rxt").map);
  Export();
  const fs::path ifg = pkg / "Resources" / u8"Рабочий стол" / u8"Индикаторы" / u8"Новое сообщение.ifg";
  test::WriteFile(ifg, Bytes{'I', 'F', 'E', 'G', 1, 0, 1, 0, 1});
  const Refusal refusal = Refused();
  EXPECT_TRUE(refusal.text.ends_with(Utf8FromPath(ifg) + "\r\nНе является IFEG-изображением (нет подписи IFEG)."))
      << refusal.text;
}

TEST_F(ResourcePackage, AFileThatCannotBeWrittenStopsTheExportNamingIt) {
  const fs::path blocked = pkg / "Resources" / u8"Цвета.tab";
  fs::create_directories(blocked);  // a folder stands where the last file goes
  const std::string error = ErrorOf([&] { Export(); });
  EXPECT_TRUE(Contains(error, Utf8FromPath(blocked))) << error;
  EXPECT_TRUE(fs::is_directory(blocked));
  // What was written before stays.
  EXPECT_EQ(ReadFile(pkg / "Resources" / u8"Рабочий стол" / u8"Обои.jpg"), theme.NewFiles[0].f_file);
}

// After a failed open the map values and tree may belong to another map than the file
// table: neither direction goes past the shorter table.
TEST_F(ResourcePackage, AFileTableShorterThanTheTreeIsNotOverrun) {
  theme.NewFiles.resize(1);
  Export();
  EXPECT_EQ(FilesUnder(pkg / "Resources"), (std::set<std::string>{"Рабочий стол/Обои.jpg"}));
  const Converted<ResourceFiles> files = Read();
  ASSERT_TRUE(files.value);
  ASSERT_EQ(files.value->files.size(), 1u);
  EXPECT_EQ(files.value->files[0].first, 0);
  EXPECT_EQ(files.value->files[0].second, theme.NewFiles[0].f_file);
}

TEST_F(ResourcePackage, ZeroByteFilesEmptyTheirSlots) {
  Export();
  fs::resize_file(pkg / "Resources" / u8"Рабочий стол" / u8"Фон меню.raw", 0);
  Theme back = theme;
  Converted<ResourceFiles> files = Read();
  ASSERT_TRUE(files.value);
  ApplyResourceFiles(back, std::move(*files.value));
  EXPECT_FALSE(back.NewFiles[1].Present());
  EXPECT_EQ(back.StoredFiles(), 2);
}

// Captions that are no file names, an empty group and two captions that become one name
// ("Обои" and "Обои?"): each gets a file of its own.
const char kOddCaptionsMap[] =
    "<THEMESIGN Main=\"SAMSUNG THEME\" Mobile=\"ODD-1\">\n"
    "<THEMESETTINGS FilesTable=\"0xB0\" FilesStart=\"0x100\" \"6\" \"NO\">\n"
    "<GROUP \"..\">\n"
    "  <FILE \".\" \"1\" \"JPG\" \"10\" \"10\">\n"
    "  <FILE \"\" \"2\" \"RAW\" \"10\" \"10\">\n"
    "</GROUP>\n"
    "<GROUP \"Фон: главный/1?*\">\n"
    "  <FILE \"..\" \"3\" \"COLORTAB\" \"16\">\n"
    "  <FILE \"a\\b\" \"4\" \"IFG\" \"10\" \"10\">\n"
    "</GROUP>\n"
    "<GROUP \"Пустая\">\n"
    "</GROUP>\n"
    "<FILE \"Обои\" \"5\" \"JPG\" \"10\" \"10\">\n"
    "<FILE \"Обои?\" \"6\" \"JPG\" \"10\" \"10\">\n";

TEST_F(ResourcePackage, OddCaptionsStayInsideThePackageAndEmptyGroupsAreSkipped) {
  Use(MapValue(kOddCaptionsMap));
  ASSERT_EQ(map.FilesCount, 6);
  const std::vector<Bytes> exported = Slots(theme);
  const fs::path deep = pkg / "a" / "b";
  fs::create_directories(deep);
  ExportResourcePackage(map, theme, deep / "p.res");

  EXPECT_EQ(FilesUnder(dir.path()), (std::set<std::string>{
                                        "pkg/a/b/p.res",
                                        "pkg/a/b/Resources/_/_.jpg",
                                        "pkg/a/b/Resources/_/_.raw",
                                        "pkg/a/b/Resources/Фон главный1/_.tab",
                                        "pkg/a/b/Resources/Фон главный1/ab.ifg",
                                        "pkg/a/b/Resources/Обои.jpg",
                                        "pkg/a/b/Resources/Обои~2.jpg",
                                    }));
  EXPECT_FALSE(fs::exists(deep / "Resources" / u8"Пустая"));
  EXPECT_EQ(ReadFile(deep / "Resources" / u8"Обои.jpg"), exported[4]);
  EXPECT_EQ(ReadFile(deep / "Resources" / u8"Обои~2.jpg"), exported[5]);

  pkg = deep;
  EXPECT_EQ(Imported(), exported);
}

// Colour tables of 4 bytes under captions that are one file name, or none, or too long for one.
std::string CollidingMap() {
  const std::string longer(300, 'x');
  const char* captions[] = {"..", ".", "", "same", "same", "SAME", "sa/me", "sam/e", "g"};
  std::string map =
      "<THEMESIGN Main=\"SAMSUNG THEME\" Mobile=\"CLASH-1\">\n"
      "<THEMESETTINGS FilesTable=\"0xB0\" FilesStart=\"0x200\" \"14\" \"NO\">\n";
  for (const char* c : captions) map += std::string("<FILE \"") + c + "\" \"1\" \"COLORTAB\" \"4\">\n";
  map += "<FILE \"" + longer + "1\" \"1\" \"COLORTAB\" \"4\">\n";
  map += "<FILE \"" + longer + "2\" \"1\" \"COLORTAB\" \"4\">\n";
  // A group whose folder has the name of a file beside it, holding two equal captions.
  map += "<GROUP \"g.tab\">\n<FILE \"x\" \"1\" \"COLORTAB\" \"4\">\n<FILE \"x\" \"1\" \"COLORTAB\" \"4\">\n</GROUP>\n";
  map += "<FILE \"x\" \"1\" \"COLORTAB\" \"4\">\n";
  return map;
}

TEST_F(ResourcePackage, CollidingCaptionsGetAFileEachAndComeBackIntoTheirSlots) {
  Use(MapValue(CollidingMap()));
  ASSERT_EQ(map.FilesCount, 14);
  const std::vector<Bytes> exported = Slots(theme);
  Export();

  const std::set<std::string> files = FilesUnder(pkg / "Resources");
  EXPECT_EQ(files.size(), 14u);
  for (const std::string& f : files) EXPECT_LE(fs::path(f).filename().string().size(), 140u) << f;
  // Later in tree order, later suffix; letter case and dropped characters collide too.
  for (const char* name : {"_.tab", "_~2.tab", "_~3.tab", "same.tab", "same~2.tab", "SAME~3.tab", "same~4.tab",
                           "same~5.tab", "g.tab"}) {
    EXPECT_TRUE(files.count(name)) << name << " in " << ::testing::PrintToString(files);
  }
  EXPECT_TRUE(files.count("g.tab~2/x.tab") && files.count("g.tab~2/x~2.tab")) << ::testing::PrintToString(files);
  EXPECT_EQ(FilesUnder(dir.path()).size(), 15u);  // nothing written beside the package
  EXPECT_EQ(Imported(), exported);

  // One file gone: refused naming it, no slot filled from another's file.
  fs::remove(pkg / "Resources" / "same~4.tab");
  EXPECT_TRUE(Contains(Refused().text, Utf8FromPath(pkg / "Resources" / "same~4.tab")));
}

// A way to spoil a package or its folder, and what the refusal or error then says.
struct Spoilt {
  const char* name;
  std::function<void()> spoil;
  std::string says;
};

// Lengths the file system reports (sparse files cost nothing on disk) are checked against
// the map and against the largest theme before a byte is read.
TEST_F(ResourcePackage, FilesOfTheWrongLengthOrKindOrTooLargeTogetherAreRefusedBeforeReading) {
  const fs::path wall = pkg / "Resources" / u8"Рабочий стол" / u8"Обои.jpg";
  const fs::path raw = pkg / "Resources" / u8"Рабочий стол" / u8"Фон меню.raw";
  const fs::path tab = pkg / "Resources" / u8"Цвета.tab";
  const Spoilt cases[] = {
      {"sparse RAW", [&] { fs::resize_file(raw, 64 << 20); }, Utf8FromPath(raw) + "\r\nДлина 67108864 байт"},
      {"sparse pictures", [&] { fs::resize_file(wall, (64 << 20) - 100000); }, kResTooLarge},
      {"short colour table", [&] { fs::resize_file(tab, 1000); }, Utf8FromPath(tab)},
      {"no JPEG", [&] { WriteText(wall, "GIF89a not a jpeg at all"); }, Utf8FromPath(wall) + "\r\nНе является JPEG"},
  };
  for (const Spoilt& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(pkg / "Resources");
    Export();
    c.spoil();
    const auto start = std::chrono::steady_clock::now();
    const Refusal refusal = Refused();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(Contains(refusal.text, c.says)) << refusal.text;
    EXPECT_EQ(refusal.severity, Severity::kError);
  }
}

// The descriptor is a package file like the others: a link is refused both ways and the
// file it points to stays as it was.
TEST_F(ResourcePackage, ALinkedDescriptorIsRefused) {
  WriteText(dir / "victim", "keep");
  fs::create_symlink(dir / "victim", pkg / "p.res");
  std::string error = ErrorOf([&] { Export(); });
  EXPECT_TRUE(Contains(error, Utf8FromPath(pkg / "p.res")) && Contains(error, "ссылка")) << error;
  EXPECT_FALSE(fs::exists(pkg / "Resources"));
  error = ErrorOf([&] { Read(); });
  EXPECT_TRUE(Contains(error, Utf8FromPath(pkg / "p.res")) && Contains(error, "ссылка")) << error;
  EXPECT_EQ(ReadText(dir / "victim"), "keep");
}

// A package whose file is a link to a private file, or a FIFO, or lies in a linked folder,
// is refused naming it.
TEST_F(ResourcePackage, ImportRefusesLinksAndSpecialFilesNamingThem) {
  WriteText(dir / "private", "secret");
  const fs::path colours = pkg / "Resources" / u8"Цвета.tab";
  const Spoilt cases[] = {
      {"file linked to a private file", [&] { fs::remove(colours), fs::create_symlink(dir / "private", colours); },
       Utf8FromPath(colours)},
      {"FIFO", [&] { fs::remove(colours), MakeFifo(colours); }, Utf8FromPath(colours)},
      {"linked folder",
       [&] {
         fs::rename(pkg / "Resources" / u8"Рабочий стол", dir / "elsewhere");
         fs::create_directory_symlink(dir / "elsewhere", pkg / "Resources" / u8"Рабочий стол");
       },
       Utf8FromPath(pkg / "Resources" / u8"Рабочий стол")},
      {"linked Resources",
       [&] {
         fs::rename(pkg / "Resources", dir / "res");
         fs::create_directory_symlink(dir / "res", pkg / "Resources");
       },
       Utf8FromPath(pkg / "Resources")},
  };
  for (const Spoilt& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(pkg), fs::remove_all(dir / "elsewhere"), fs::remove_all(dir / "res");
    fs::create_directory(pkg);
    Export();
    c.spoil();
    const std::string error = ErrorOf([&] { Read(); });
    EXPECT_TRUE(Contains(error, c.says)) << error;
  }
}

// A linked folder on the way of any file is refused before anything is written: the
// folder it points to and the descriptor stay as they were.
TEST_F(ResourcePackage, ExportRefusesLinkedFoldersAndFilesBeforeWriting) {
  fs::create_directory(dir / "outside");
  WriteText(dir / "victim", "keep");
  const Spoilt cases[] = {
      {"Resources linked outside", [&] { fs::create_directory_symlink(dir / "outside", pkg / "Resources"); },
       Utf8FromPath(pkg / "Resources")},
      {"group folder linked outside",
       [&] {
         fs::create_directory(pkg / "Resources");
         fs::create_directory_symlink(dir / "outside", pkg / "Resources" / u8"Рабочий стол");
       },
       Utf8FromPath(pkg / "Resources" / u8"Рабочий стол")},
      {"file linked to another file",
       [&] {
         fs::create_directory(pkg / "Resources");
         fs::create_symlink(dir / "victim", pkg / "Resources" / u8"Цвета.tab");
       },
       Utf8FromPath(pkg / "Resources" / u8"Цвета.tab")},
  };
  for (const Spoilt& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(pkg);
    fs::create_directory(pkg);
    c.spoil();
    const std::string error = ErrorOf([&] { Export(); });
    EXPECT_TRUE(Contains(error, c.says)) << error;
    EXPECT_FALSE(fs::exists(pkg / "p.res"));
    EXPECT_TRUE(fs::is_empty(dir / "outside"));
    EXPECT_EQ(ReadText(dir / "victim"), "keep");
  }
}

// A package folder opened once: swapping it for a link afterwards sends nothing elsewhere,
// and a folder that goes away is reported by name, not as a bad descriptor.
TEST(PackageFolder, ASwappedFolderReceivesNothingAndAVanishedOneIsNamed) {
  TempDir dir;
  fs::create_directories(dir / "pkg");
  fs::create_directories(dir / "elsewhere");
  fs::create_directory_symlink(dir / "pkg", dir / "linked");
  EXPECT_TRUE(Contains(ErrorOf([&] { FolderHandle::Open(dir / "linked"); }), "ссылка"));

  const FolderHandle package = FolderHandle::Open(dir / "pkg");
  fs::rename(dir / "pkg", dir / "moved");
  fs::create_directory_symlink(dir / "elsewhere", dir / "pkg");
  package.WriteAtomic("Resources/a.tab", Bytes{1});
  EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
  EXPECT_EQ(ReadFile(dir / "moved" / "Resources" / "a.tab"), Bytes{1});

  const FolderHandle gone = FolderHandle::Open(dir / "moved");
  fs::remove_all(dir / "moved");
  const std::string error = ErrorOf([&] { gone.WriteAtomic("Resources/b/c.tab", Bytes{2}); });
  EXPECT_TRUE(Contains(error, Utf8FromPath(dir / "moved" / "Resources"))) << error;
  EXPECT_FALSE(Contains(error, "ошибка 9")) << error;
}

TEST(ResourcePaths, NodePathsAndExtensions) {
  GroupTree t;
  int g = t.Add("Главный экран", -1, true);
  int sub = t.Add("Фон: 1", g, true);
  int file = t.Add("Обои", sub);
  int dot = t.Add(std::string("..\0x", 4), sub);
  EXPECT_EQ(GetNodePath(t, file, '\\', true), "Главный экран\\Фон 1\\Обои.");
  EXPECT_EQ(GetNodePath(t, sub, '\\', false), "Главный экран\\Фон 1\\");
  EXPECT_EQ(GetNodePath(t, g, '/', false), "Главный экран/");
  // A NUL would end the name early and leave "..".
  EXPECT_EQ(GetNodePath(t, dot, '/', true), "Главный экран/Фон 1/.._x.");

  EXPECT_EQ(GetResExt("colortab"), "tab");
  EXPECT_EQ(GetResExt("jpg"), "jpg");
  EXPECT_EQ(GetResExt("ani2"), "ani2");
  EXPECT_EQ(GetResExt("../x"), "..x");  // a map's kind adds no folder
}

}  // namespace
}  // namespace ssf::test
