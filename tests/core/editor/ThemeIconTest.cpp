/*
 * Tests the theme icon handlers. They load a picture into the icon area of the theme header
 * through the open dialog, export it in five formats through the save dialog, and clear it to
 * zeros. A map without an icon makes all three do nothing. The fixture builds an editor from the
 * example map and creates the EXAMPLE-100 theme, and each scripted dialog answer must be queued
 * before the click that uses it. Expected bytes come from ConvertIconPicture and IconFileBytes, so
 * these tests check what the window does with those results, not the byte formats.
 */
#include <gtest/gtest.h>

#include "DialogFilterTexts.h"
#include "EditorTestSupport.h"
#include "PictureSupport.h"
#include "ifeg/Ifeg.h"
#include "pictures/Bmp.h"
#include "pictures/Jpeg.h"
#include "pictures/Png.h"
#include "pictures/RawImage.h"
#include "theme/ExportFormats.h"
#include "theme/PictureCodecs.h"
#include "theme/ThemeContainer.h"
#include "editor/ThemeFileImport.h"
#include "theme/ThemeFileConversion.h"
#include "editor/ThemeIconHandlers.h"

namespace ssf {
namespace {

namespace fs = std::filesystem;

// 44 by 44, the size that loads; the 45 by 44 row below is refused as an error.
const Image kIcon = test::Gradient(44, 44);

struct ThemeIconTest : ::testing::Test {
  test::EditorFixture fx;
  ThemeIconTest() {
    fx.AddMap("example.rxt", test::kExampleMap);
    fx.Create("EXAMPLE-100");
  }
  Editor& ed() { return *fx.ed; }
  // Copies the kIconBytes bytes that start at kIconOffset in the theme header, the slot that a
  // load fills with ImageToRaw of the picture and that a clear fills with zeros.
  Bytes Area() {
    const Bytes& d = ed().state.Theme->Header;
    return Bytes(d.begin() + kIconOffset, d.begin() + kIconOffset + kIconBytes);
  }
  // The open answer is queued first because IMG_ThemeIconClick takes it when it shows its dialog.
  void Load(const fs::path& file) {
    fx.ui.AnswerOpen(file);
    IMG_ThemeIconClick(ed());
  }
};

// The window takes what the conversion gives (theme/ThemeFileConversionTest): the icon
// stored and shown, or the refusal as a message of its severity that changes nothing.
TEST_F(ThemeIconTest, LoadShowsTheConversionsResult) {
  const struct {
    const char* name;
    Bytes input;
    bool stored;
  } rows[] = {
      {"i.bmp", EncodeBmp(kIcon), true},
      {"i.png", EncodePng(test::Gradient(44, 44, true)), true},
      {"wide.png", EncodePng(test::Gradient(45, 44)), false},  // an error
      {"bad.bmp", Bytes(60, 'B'), false},  // a warning
      {"i.gif", EncodePng(kIcon), false},  // passed over
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fx.ui.messages.clear();
    // Clearing before each row starts the area at zeros, so a refused load shows up as an area
    // that is still all zero.
    PM_DelIMGClick(ed());
    ed().state.ThemeModified = false;
    const fs::path file = fx.dir.Put(row.name, row.input);
    Load(file);
    // The folder is stored for every row, including refused and passed-over files.
    EXPECT_EQ(fx.settings.ReadString("ThemePaths", "ThemeIconOpen"), (fx.dir / "").string());
    const Converted<Image> want = ConvertIconPicture(file);
    ASSERT_EQ(want.value.has_value(), row.stored);
    if (row.stored) {
      EXPECT_TRUE(fx.ui.messages.empty());
      EXPECT_EQ(Area(), ImageToRaw(*want.value));
      EXPECT_TRUE(ed().state.ThemeModified);
      EXPECT_EQ(ed().view.IMG_ThemeIcon, *want.value);  // the picture as loaded
    } else {
      if (want.refusal) {
        EXPECT_EQ(fx.ui.OnlyMessage().text, want.refusal->text);
        EXPECT_EQ(fx.ui.OnlyMessage().severity, want.refusal->severity);
      } else {
        EXPECT_TRUE(fx.ui.messages.empty());
      }
      EXPECT_EQ(Area(), Bytes(kIconBytes, 0));
      EXPECT_FALSE(ed().state.ThemeModified);
    }
  }
  EXPECT_EQ(fx.ui.open_requests.back().filter, test::kPictureImportFilter);
}

TEST_F(ThemeIconTest, SavesInFiveFormatsWithTheFilterExtension) {
  ASSERT_TRUE(LoadThemeIconFile(ed(), fx.dir.Put("i.bmp", EncodeBmp(kIcon))));
  const Image shown = ed().view.IMG_ThemeIcon;
  // Until the theme is reopened, the icon is the picture as loaded, not its 16-bit form.
  EXPECT_EQ(shown, kIcon);
  // If the raw round trip returned kIcon unchanged, the export checks could not tell the loaded
  // picture from its stored form.
  ASSERT_NE(RawToImage(ImageToRaw(kIcon), 44, 44), kIcon);  // the stored form differs
  // The bytes of each format are tested in theme/ThemeFileExportTest.
  const struct {
    int filter;
    const char* file;
    PictureFormat as;
  } rows[] = {{1, "o.bmp", PictureFormat::kBmp},
              {2, "o.jpg", PictureFormat::kJpeg},
              {3, "o.png", PictureFormat::kPng},
              {4, "o.raw", PictureFormat::kRaw},
              {5, "o.ifg", PictureFormat::kIfeg}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    fx.ui.AnswerSave(fx.dir / "o", row.filter);  // no extension typed: the filter's is added
    PM_ExctractIMGClick(ed());
    EXPECT_EQ(test::ReadFile(fx.dir / row.file), IconFileBytes(*ed().state.Theme, shown, row.as));
  }
  EXPECT_EQ(fx.ui.save_requests.back().filter, test::kPictureExportFilter);
  EXPECT_EQ(fx.settings.ReadString("ThemePaths", "ThemeIconSave"), (fx.dir / "").string());
}

TEST_F(ThemeIconTest, ForcedNameAsksBeforeReplacingAnotherFile) {
  test::WriteText(fx.dir / "icon.jpg", "keep");
  fx.ui.AnswerSave(fx.dir / "icon.bmp", 2);  // the JPEG filter turns it into icon.jpg
  fx.ui.yes_no_answers.push_back(false);
  PM_ExctractIMGClick(ed());
  ASSERT_EQ(fx.ui.questions.size(), 1u);
  EXPECT_EQ(fx.ui.questions[0], "Файл icon.jpg уже существует.\r\nЗаменить его?");
  EXPECT_EQ(test::ReadText(fx.dir / "icon.jpg"), "keep");
  // The name typed in the dialog is never written; only the name with the filter's extension is
  // considered.
  EXPECT_FALSE(fs::exists(fx.dir / "icon.bmp"));

  fx.ui.AnswerSave(fx.dir / "icon.bmp", 2);
  fx.ui.yes_no_answers.push_back(true);
  PM_ExctractIMGClick(ed());
  // Once the question is answered yes, the old file is replaced by the shown icon encoded as JPEG
  // at quality 100.
  EXPECT_EQ(test::ReadFile(fx.dir / "icon.jpg"), EncodeJpeg(ed().view.IMG_ThemeIcon, 100));
}

TEST_F(ThemeIconTest, ClearingMakesZerosAndMarksTheThemeModified) {
  ASSERT_TRUE(LoadThemeIconFile(ed(), fx.dir.Put("i.bmp", EncodeBmp(kIcon))));
  ed().state.ThemeModified = false;
  PM_DelIMGClick(ed());
  EXPECT_EQ(Area(), Bytes(kIconBytes, 0));
  EXPECT_TRUE(ed().state.ThemeModified);
  // The cleared icon is shown as a blank 44 by 44 image, and a raw export then writes the zeroed
  // area.
  EXPECT_EQ(ed().view.IMG_ThemeIcon, Image(44, 44));
  fx.ui.AnswerSave(fx.dir / "z.raw", 4);
  PM_ExctractIMGClick(ed());
  EXPECT_EQ(test::ReadFile(fx.dir / "z.raw"), Bytes(kIconBytes, 0));
}

TEST_F(ThemeIconTest, AThemeWithoutIconOffersNothing) {
  // Entry "3" is switched from YES to NO in the map, giving a theme without an icon, so no handler
  // may open a dialog or mark the theme modified.
  fx.AddMap("example.rxt", test::ExampleMapWith("\"3\" \"YES\"", "\"3\" \"NO\""));
  fx.Create("EXAMPLE-100");
  IMG_ThemeIconClick(ed());
  PM_ExctractIMGClick(ed());
  PM_DelIMGClick(ed());
  EXPECT_TRUE(fx.ui.open_requests.empty());
  EXPECT_TRUE(fx.ui.save_requests.empty());
  EXPECT_FALSE(ed().state.ThemeModified);
}

}  // namespace
}  // namespace ssf
