// Files from strangers: only regular files are read, links never lead out of a package,
// limits hold before allocation, and a save leaves no temporary file behind.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <tuple>
#include <set>

#include "TestSupport.h"
#include "SchemeWorkbooks.h"
#include "base/FileIO.h"
#include "base/IniDocument.h"
#include "base/SsfError.h"
#include "editor/WindowPlacement.h"
#include "PictureSupport.h"
#include "pictures/Bmp.h"
#include "pictures/Jpeg.h"
#include "pictures/PictureHeader.h"
#include "pictures/Png.h"
#include "tools/workbook/Workbook.h"
#include "platform/PathText.h"

namespace ssf::test {
namespace {

namespace fs = std::filesystem;



// The names go into a set, so the comparison ignores directory order; they are converted to UTF-8
// so they compare with plain strings.
std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(Utf8FromPath(e.path().filename()));
  return names;
}

TEST(UntrustedFiles, OnlyRegularFilesAreReadAndAFifoDoesNotBlock) {
  TempDir dir;
  WriteText(dir / "plain", "abc");
  // The test is skipped where a FIFO cannot be created.
  if (!MakeFifo(dir / "fifo")) GTEST_SKIP() << "no FIFOs on this system";
  fs::create_directory(dir / "folder");
  fs::create_symlink(dir / "plain", dir / "link");  // a link the user names is followed
  struct Case {
    fs::path path;
    const char* reason;  // empty: read
  };
  const Case cases[] = {
      {dir / "plain", ""},
      {dir / "link", ""},
      {dir / "fifo", "канал"},
      {dir / "folder", "папка"},
      {"/dev/zero", "устройство"},
      {dir / "missing", "не найден"},
  };
  // Opening a FIFO for reading blocks until a writer appears, so the 5-second bound checked below
  // shows that the refusal happens without such an open.
  const auto start = std::chrono::steady_clock::now();
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8FromPath(c.path));
    // Each path is tried with all three readers; the + turns each lambda into a plain function
    // pointer, so the braced list has one element type.
    for (auto read : {+[](const fs::path& p) { ReadWholeFile(p); }, +[](const fs::path& p) { ReadFileHead(p, 4); },
                      +[](const fs::path& p) { IniDocument::Load(p); }}) {
      if (c.path == dir / "missing") continue;  // a missing settings file is an empty one
      const std::string error = ErrorOf([&] { read(c.path); });
      // An empty reason means the read must succeed; otherwise the error must name both the path
      // and the reason.
      if (*c.reason == '\0') {
        EXPECT_EQ(error, "");
      } else {
        EXPECT_TRUE(Contains(error, Utf8FromPath(c.path)) && Contains(error, c.reason)) << error;
      }
    }
  }
  // A missing file is skipped for the readers above because the settings loader treats it as
  // empty, but ReadWholeFile still refuses it.
  EXPECT_TRUE(Contains(ErrorOf([&] { ReadWholeFile(dir / "missing"); }), "не найден"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

  // The size is checked before anything is allocated or read.
  WriteText(dir / "big", std::string(100, 'x'));
  // With a limit of 99 the 100-byte file is refused with the limit in the text, while a limit of
  // 100 reads it, so the limit includes its own value.
  EXPECT_TRUE(Contains(ErrorOf([&] { ReadWholeFile(dir / "big", 99); }), "предела 99"));
  EXPECT_EQ(ReadWholeFile(dir / "big", 100).size(), 100u);
}

TEST(UntrustedFiles, ReadsBeneathAFolderRefuseLinksOnEveryPart) {
  TempDir dir;
  fs::create_directories(dir / "pkg" / "Resources" / "g");
  WriteText(dir / "pkg" / "Resources" / "g" / "f.tab", "ok");
  WriteText(dir / "private", "secret");
  // One link to a folder inside the package, and one file link pointing out to a file beside the
  // package.
  fs::create_directory_symlink(dir / "pkg" / "Resources" / "g", dir / "pkg" / "Resources" / "linked");
  fs::create_symlink(dir / "private", dir / "pkg" / "Resources" / "file-link");
  if (!MakeFifo(dir / "pkg" / "Resources" / "fifo")) GTEST_SKIP() << "no FIFOs on this system";
  const fs::path pkg = dir / "pkg";
  struct Case {
    const char* relative;
    const char* reason;
  };
  const Case cases[] = {
      {"Resources/g/f.tab", ""},
      {"Resources/linked/f.tab", "символическая ссылка"},
      {"Resources/file-link", "символическая ссылка"},
      {"Resources/fifo", "канал"},
      {"Resources/g", "папка"},
      {"Resources/../../private", "вне папки"},
      {"/etc/passwd", "вне папки"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relative);
    const std::string error = ErrorOf([&] {
      ReadHandle h = OpenRegularFileBeneath(pkg, c.relative);
      // A read that succeeds must return the file's content, "ok".
      EXPECT_EQ(ReadWholeFile(h, pkg / c.relative), (Bytes{'o', 'k'}));
    });
    if (*c.reason == '\0') {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_TRUE(Contains(error, c.reason)) << error;
    }
  }
}

TEST(UntrustedFiles, ASaveRemovesTheTemporaryFilesOfAKilledSaveOfTheSameTarget) {
  TempDir dir;
  WriteText(dir / "t.ssf", "old");
  // What a save killed after writing its temporary file leaves, and files that only look alike.
  WriteText(dir / ".t.ssf.0123abcd.tmp", "half");
  WriteText(dir / ".t.ssf.0123abcg.tmp", "not ours");
  WriteText(dir / ".other.ssf.0123abcd.tmp", "another target's");
  WriteFileAtomic(dir / "t.ssf", std::string("new"));
  EXPECT_EQ(ReadText(dir / "t.ssf"), "new");
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"t.ssf", ".t.ssf.0123abcg.tmp", ".other.ssf.0123abcd.tmp"}));
  // The same for a file written below a package folder.
  fs::create_directory(dir / "pkg");
  WriteText(dir / "pkg" / ".a.tab.ffffffff.tmp", "half");
  // The same cleanup holds for a write that is given a root and a relative path.
  WriteFileAtomicBeneath(dir.path(), "pkg/a.tab", Bytes{1, 2});
  EXPECT_EQ(Names(dir / "pkg"), (std::set<std::string>{"a.tab"}));
}

// The limit of 16777216 bytes counts every use of a shared string, so one 1 MiB string may be used
// 15 times but not 17.
TEST(UntrustedFiles, WorkbookTextIsBudgetedAcrossSharedStringsAndRepeats) {
  TempDir dir;
  const std::string mib(1 << 20, 'x');
  auto xlsx = [&](int uses) {
    fs::path path = dir / ("s" + std::to_string(uses) + ".xlsx");
    ZipWriter zip(path);
    zip.Add("xl/workbook.xml",
            "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Colors\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    zip.Add("xl/_rels/workbook.xml.rels",
            "<Relationships><Relationship Id=\"rId1\" Type=\"t/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
            "</Relationships>");
    zip.Add("xl/sharedStrings.xml", "<sst><si><t>" + mib + "</t></si></sst>");
    std::string sheet = "<worksheet><sheetData>";
    // Each row's cell refers to shared string 0, the 1 MiB string.
    for (int r = 1; r <= uses; ++r) sheet += "<row r=\"" + std::to_string(r) + "\"><c t=\"s\"><v>0</v></c></row>";
    zip.Add("xl/worksheets/sheet1.xml", sheet + "</sheetData></worksheet>");
    zip.Close();
    return path;
  };
  auto ods = [&](const std::string& cell, int columns, int rows) {
    fs::path path = dir / ("r" + std::to_string(columns) + "x" + std::to_string(rows) + ".ods");
    ZipWriter zip(path);
    zip.Add("content.xml",
            "<office:document-content xmlns:office=\"o\" xmlns:table=\"t\" xmlns:text=\"x\"><office:body>"
            "<office:spreadsheet><table:table table:name=\"Colors\"><table:table-row table:number-rows-repeated=\"" +
                std::to_string(rows) + "\"><table:table-cell table:number-columns-repeated=\"" +
                std::to_string(columns) + "\"><text:p>" + cell +
                "</text:p></table:table-cell></table:table-row></table:table></office:spreadsheet></office:body>"
                "</office:document-content>");
    zip.Close();
    return path;
  };
  std::string spaces;
  // Each text:s tag with c="1000" stands for 1000 spaces, so 20000 tags give 20,000,000
  // characters, more than 16777216.
  for (int i = 0; i < 20000; ++i) spaces += "<text:s text:c=\"1000\"/>";
  struct Case {
    const char* name;
    fs::path path;
    bool refused;
  };
  const Case cases[] = {
      {"1 MiB shared string used 15 times", xlsx(15), false},
      {"1 MiB shared string used 17 times", xlsx(17), true},
      {"repeats within the budget", ods("abc", 100, 1000), false},
      {"a 1 KB cell repeated over the sheet", ods(std::string(1000, 'y'), 16384, 100000), true},
      {"20 MB of spaces from 20000 tags", ods(spaces, 1, 1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = ErrorOf([&] { OpenWorkbook(c.path); });
    if (c.refused) {
      EXPECT_TRUE(Contains(error, "предела 16777216")) << error;
    } else {
      EXPECT_EQ(error, "");
    }
  }
}

// An import compares this with the map before it decodes (and allocates) the pixels.
TEST(UntrustedFiles, PictureHeadersGiveTheirSizeWithoutDecoding) {
  const Image picture = Gradient(5, 4);
  // The same 5x4 gradient is encoded as BMP, PNG and JPEG, and each header must give the size
  // without decoding the pixels.
  for (const Bytes& file : {EncodeBmp(picture), EncodePng(picture), EncodeJpeg(picture, 90)}) {
    const std::optional<PictureSize> size = ReadPictureHeaderSize(file);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->width, 5);
    EXPECT_EQ(size->height, 4);
  }
  EXPECT_FALSE(ReadPictureHeaderSize(Bytes{'B', 'M', 0}).has_value());
  // A truncated BMP header, and a JPEG whose scan starts (FF DA) before any frame header, give no
  // size.
  EXPECT_FALSE(ReadPictureHeaderSize(Bytes{0xFF, 0xD8, 0xFF, 0xDA, 0, 2}).has_value());
}

TEST(UntrustedFiles, StoredWindowPlacementComesBackOntoAScreen) {
  // Screens are given as left, top, width and height: the primary is 1280x1000 at the origin, and
  // the second is 1920x1050 to its right, ending at x = 3200.
  const std::vector<ScreenArea> two = {{0, 0, 1280, 1000}, {1280, 0, 1920, 1050}};
  struct Case {
    const char* name;
    WindowPlacement stored;
    WindowPlacement expected;
  };
  const Case cases[] = {
      {"fits as stored", {false, 100, 50, 800, 600}, {false, 100, 50, 800, 600}},
      {"on the second screen", {false, 1400, 10, 800, 600}, {false, 1400, 10, 800, 600}},
      {"huge size shrinks to the screen it overlaps most", {false, 0, 0, 100000, 100000},
       {false, 1280, 0, 1920, 1050}},
      {"off every screen goes to the primary", {false, -50000, 90000, 800, 600}, {false, 0, 400, 800, 600}},
      {"extremes do not overflow", {false, 2147483647, -2147483647 - 1, 2147483647, 2147483647},
       {false, 0, 0, 1280, 1000}},
      {"too small grows to the minimum", {false, 10, 10, 1, -5}, {false, 10, 10, 744, 500}},
      {"across two screens goes onto the one it overlaps most", {false, 1000, 0, 800, 600}, {false, 1280, 0, 800, 600}},
      {"hanging over the outer edge moves in", {false, 3000, 900, 800, 600}, {false, 2400, 450, 800, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 744 and 500 are the minimum width and height; a stored width of 1 and a height of -5 grow to
    // them.
    const WindowPlacement p = FitToScreens(c.stored, two, 744, 500);
    EXPECT_EQ(std::tie(p.left, p.top, p.width, p.height),
              std::tie(c.expected.left, c.expected.top, c.expected.width, c.expected.height));
  }
}

}  // namespace
}  // namespace ssf::test
