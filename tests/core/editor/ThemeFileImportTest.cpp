// u8"Загрузить" in the window: the dialog, the remembered folder, and what the window does
// with a conversion's result (the conversion itself is tested in theme/ThemeFileConversionTest).
#include <gtest/gtest.h>

#include "DialogFilterTexts.h"
#include "EditorTestSupport.h"
#include "ShapedThemeFiles.h"
#include "pictures/Bmp.h"
#include "pictures/Png.h"
#include "base/SsfError.h"
#include "editor/IfgImportOption.h"
#include "editor/ThemeFileImport.h"
#include "theme/ThemeFileConversion.h"

namespace ssf {
namespace {

namespace fs = std::filesystem;
using Kind = PreviewPicture::Kind;
using test::kImportAni2, test::kImportIfg, test::kImportJpg, test::kImportRaw, test::kImportTab;

const Image kPicture = test::Gradient(8, 6);

Bytes Jpeg() { return test::JpegOf(8, 6); }
Bytes Png() { return EncodePng(test::Gradient(8, 6, true)); }
Bytes Bmp8x7() { return EncodeBmp(test::Gradient(8, 7)); }

struct ImportTest : ::testing::Test {
  test::ImportEditor fx;
  Editor& ed() { return *fx.ed; }
  // Chooses the file in the dialog of "Загрузить" for theme file k.
  void Load(int k, const fs::path& file) {
    fx.Select(k);
    fx.ui.AnswerOpen(file);
    btn_LoadFileClick(ed());
  }
};

// The window takes what the conversion gives: a success is stored, counted, marks the theme
// modified and is shown; a refusal is a message of its severity and changes nothing; a file
// passed over changes nothing without a word.
TEST_F(ImportTest, StoresWhatTheConversionGivesOrShowsItsRefusal) {
  const struct {
    int k;
    const char* name;
    Bytes input;
    bool stored;
  } rows[] = {
      {kImportRaw, "p.bmp", EncodeBmp(kPicture), true},
      {kImportJpg, "p.jpg", Jpeg(), true},
      {kImportAni2, "p.png", Png(), true},
      {kImportTab, "c.tab", Bytes(16, 0x5A), true},  // no preview: the panel keeps its picture
      {kImportRaw, "long.raw", Bytes(97, 0x5A), false},  // a warning
      {kImportIfg, "tall.bmp", Bmp8x7(), false},  // an error
      {kImportJpg, "typed.gif", Png(), false},  // passed over
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fx.ui.messages.clear();
    fx.Slot(row.k).clear();
    ed().state.Theme->CountCorrection = 0 - ed().state.Theme->HeldFiles();
    ed().state.ThemeModified = false;
    ed().view.IMG = {};
    const fs::path file = fx.dir.Put(row.name, row.input);
    Load(row.k, file);
    const Converted<ThemeFileBytes> want = ConvertForThemeFile(file, *ed().state.Map.Entry(row.k), {});
    ASSERT_EQ(want.value.has_value(), row.stored);
    if (row.stored) {
      EXPECT_TRUE(fx.ui.messages.empty()) << fx.ui.messages[0].text;
      EXPECT_EQ(fx.Slot(row.k), want.value->stored);
      EXPECT_EQ(ed().view.IMG.kind, want.value->preview ? want.value->preview->kind : Kind::kNone);
      EXPECT_EQ(ed().view.IMG.image, want.value->preview ? want.value->preview->image : Image{});
      EXPECT_EQ(ed().state.Theme->StoredFiles(), 1);
      EXPECT_TRUE(ed().state.ThemeModified);
    } else {
      if (want.refusal) {
        auto m = fx.ui.OnlyMessage();
        EXPECT_EQ(m.text, want.refusal->text);
        EXPECT_EQ(m.severity, want.refusal->severity);
      } else {
        EXPECT_TRUE(fx.ui.messages.empty());
      }
      EXPECT_TRUE(fx.Slot(row.k).empty());
      EXPECT_EQ(ed().state.Theme->StoredFiles(), 0);
      EXPECT_FALSE(ed().state.ThemeModified);
      EXPECT_EQ(ed().view.IMG.kind, Kind::kNone);
    }
  }
}

// u8"Сжатие с потерями" is read from the settings at each import.
TEST_F(ImportTest, IfgLossyLevelFromTheSettings) {
  for (uint32_t level : {1u, 2u, 0u}) {
    SCOPED_TRACE(level);
    SetIfgImportMaxError(fx.settings, level);
    EXPECT_EQ(IfgImportMaxError(IniDocument::Load(fx.dir / "settings.ini")), level);
    Load(kImportIfg, fx.dir.Put("p.bmp", EncodeBmp(kPicture)));
    const Bytes stored = EncodeIFG(kPicture, 16, 1, level);
    EXPECT_EQ(fx.Slot(kImportIfg), stored);
    EXPECT_EQ(ed().view.ED_FileSize, std::to_string(stored.size()) + " б");
  }
  for (const char* value : {"3", "-1", "x", ""}) {
    EXPECT_EQ(IfgImportMaxError(IniDocument::Parse(std::string("[Import]\nIfgLossy=") + value + "\n")), 0u) << value;
  }
}

TEST_F(ImportTest, CountsOnlyAbsentFilesAndShowsTheNewFile) {
  fx.Select(kImportRaw);
  EXPECT_EQ(ed().view.status[2], "0/5");
  Load(kImportRaw, fx.dir.Put("p.raw", Bytes(96, 0x5A)));
  EXPECT_EQ(ed().view.status[1], "Тема изменена.");
  EXPECT_EQ(ed().view.status[2], "1/5");
  EXPECT_EQ(ed().view.ED_FileSize, "96 б");
  EXPECT_FALSE(ed().view.lbl_5_visible);
  EXPECT_TRUE(ed().view.btn_SaveFile_enabled);
  EXPECT_EQ(ed().view.IMG.image, RawToImage(Bytes(96, 0x5A), 8, 6));

  Load(kImportRaw, fx.dir.Put("q.bmp", EncodeBmp(kPicture)));  // replacing: the count stays
  EXPECT_EQ(ed().view.status[2], "1/5");
  EXPECT_EQ(ed().state.Theme->StoredFiles(), 1);
  EXPECT_EQ(ed().view.IMG.image, kPicture);

  // The JPEG shown for a JPEG theme file keeps its bytes, so export can write them unchanged.
  Load(kImportJpg, fx.dir.Put("p.jpg", Jpeg()));
  EXPECT_EQ(ed().view.IMG.jpeg_bytes, Jpeg());
  EXPECT_EQ(ed().view.status[2], "2/5");
  EXPECT_FALSE(fs::exists(fx.dir / "temp"));
  EXPECT_FALSE(fs::exists(fx.dir / "temp2"));
}

// A file that passes every check but does not convert changes nothing at all: not the
// slot, not the count, not the preview, not the modified flag.
TEST_F(ImportTest, AConversionErrorChangesNothing) {
  const struct {
    int k;
    const char* name;
    Bytes bytes;
  } cases[] = {{kImportRaw, "d.jpg", test::Cut(Jpeg(), 40)}, {kImportAni2, "d.png", test::Cut(Png(), 40)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fx.Select(c.k);
    ed().view.IMG = PreviewPicture{Kind::kBitmap, kPicture, {}};
    fx.ui.AnswerOpen(fx.dir.Put(c.name, c.bytes));
    EXPECT_THROW(btn_LoadFileClick(ed()), SsfError);
    EXPECT_TRUE(fx.Slot(c.k).empty());
    EXPECT_EQ(ed().state.Theme->StoredFiles(), 0);
    EXPECT_EQ(ed().view.status[2], "0/5");
    EXPECT_FALSE(ed().state.ThemeModified);
    EXPECT_EQ(ed().view.IMG.image, kPicture);
  }
  // Nothing half-stored can be saved.
  fx.ui.messages.clear();
  fx.ed->state.ThemeModified = true;
  fx.ui.save_answers.clear();
  MM_Child_SaveThemeClick(ed());
  EXPECT_EQ(fx.ui.OnlyMessage().text.rfind("Сохранение темы невозможно, пока не прикреплены все файлы!\r\n\r\nНе прикреплены:\r\n0: ", 0), 0u);
}

TEST_F(ImportTest, DialogByKindAndTheFolderRememberedBeforeAnyCheck) {
  fx.settings.WriteString("ExecuteFiles", "OpenFile", "/start/here/");
  const struct {
    int k;
    const char* filter;
  } kinds[] = {{kImportJpg, test::kPictureImportFilter}, {kImportRaw, test::kPictureImportFilter},
               {kImportIfg, test::kPictureImportFilter}, {kImportAni2, test::kAni2ImportFilter}, {kImportTab, test::kColorTabFilter}};
  for (const auto& c : kinds) {
    fx.Select(c.k);
    fx.ui.CancelOpen();
    btn_LoadFileClick(ed());
    EXPECT_EQ(fx.ui.open_requests.back().filter, c.filter);
    EXPECT_EQ(fx.ui.open_requests.back().initial_dir, "/start/here/");
  }
  EXPECT_EQ(fx.settings.ReadString("ExecuteFiles", "OpenFile"), "/start/here/");  // a cancel keeps it

  fs::create_directory(fx.dir / "in");
  Load(kImportJpg, fx.dir.Put("in/typed.gif", Png()));
  EXPECT_EQ(fx.settings.ReadString("ExecuteFiles", "OpenFile"), ((fx.dir / "in") / "").string());
  EXPECT_TRUE(fx.ui.messages.empty());
  EXPECT_FALSE(ed().state.ThemeModified);
}

TEST_F(ImportTest, NoDialogWithoutASelectedThemeFile) {
  btn_LoadFileClick(ed());  // nothing selected
  SelectTreeNode(ed(), 0);  // the group "Картинки"
  btn_LoadFileClick(ed());
  EXPECT_TRUE(fx.ui.open_requests.empty());
}

// Drag and drop and the command line import a named file without the dialog.
TEST_F(ImportTest, ImportWithoutTheDialogLeavesTheRememberedFolder) {
  EXPECT_TRUE(ImportThemeFile(ed(), kImportIfg, fx.dir.Put("p.bmp", EncodeBmp(kPicture))));
  EXPECT_FALSE(ImportThemeFile(ed(), kImportIfg, fx.dir.Put("tall.bmp", Bmp8x7())));
  EXPECT_EQ(fx.ui.OnlyMessage().text, PictureSizeMessage(8, 7, 8, 6));
  EXPECT_EQ(fx.Slot(kImportIfg), EncodeIFG(kPicture, 16, 1));
  EXPECT_EQ(fx.settings.ReadString("ExecuteFiles", "OpenFile"), "");
  EXPECT_THROW(ImportThemeFile(ed(), 5, fx.dir / "p.bmp"), SsfError);
}

}  // namespace
}  // namespace ssf
