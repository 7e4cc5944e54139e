// Creating, opening and saving a theme in the window: what the view shows and asks. The
// container's bytes are tried as values in theme/ThemeContainerTest.
#include <gtest/gtest.h>

#include <functional>

#include "EditorTestSupport.h"
#include "base/ByteIO.h"
#include "base/Cp1251.h"
#include "base/SsfError.h"
#include "theme/ThemeContainer.h"

namespace ssf {
namespace {

using test::EditorFixture;
using test::ExampleMapWith;
using test::kExampleMap;

const char kBadTheme[] = "Некорректный файл темы!\r\nЗагрузка невозможна.";

// Each test starts from an editor that knows the example map under the name example.rxt, which is
// the map that Create("EXAMPLE-100") and every reopened example theme show in their status.
struct OpenSaveTest : ::testing::Test {
  EditorFixture fx;
  OpenSaveTest() { fx.AddMap("example.rxt", kExampleMap); }
  // This dereferences fx.ed on every call, so after fx.Reset() it returns the fresh editor rather
  // than the one used before the reset.
  Editor& ed() { return *fx.ed; }

  // A saved example theme with files of 10, 32 and 5 bytes.
  std::filesystem::path SavedExample(const std::string& name = "theme") {
    fx.Create("EXAMPLE-100");
    // 0x20 is 32. Fill gives file i bytes of value i+1, so the saved table holds 10, 32 and 5, and
    // the data is 10 ones, 32 twos and 5 threes, as the save test reads back.
    fx.Fill({10, 0x20, 5});
    return fx.Save(name);
  }
  // The saved example theme with its bytes changed by `edit`, reopened in a fresh editor.
  template <class Edit>
  void OpenEdited(Edit edit) {
    // The theme is saved as base.ssf and the edited copy is written under a second name, so the
    // edit never overwrites the file it was read from.
    Bytes b = test::ReadFile(SavedExample("base.ssf"));
    edit(b);
    test::WriteFile(fx.dir / "edited.ssf", b);
    // The reset makes the edited file open in an editor that has no theme left over from
    // SavedExample, so any state seen afterwards comes from this open alone.
    fx.Reset();
    OpenThemeFile(ed(), fx.dir / "edited.ssf");
  }
  // These checks together mean no theme is loaded: the page control is disabled and back on page
  // 0, the save item is off, and the tree is empty.
  void ExpectNoTheme() {
    EXPECT_FALSE(ed().view.PCtrl_enabled);
    EXPECT_EQ(ed().view.PCtrl_page, 0);
    EXPECT_FALSE(ed().view.MM_Child_SaveTheme_enabled);
    EXPECT_TRUE(ed().state.Map.Tree.Empty());
  }
};

TEST_F(OpenSaveTest, NewThemeFromExampleMap) {
  fx.Create("EXAMPLE-100");
  const ViewState& v = ed().view;
  // The status holds the file name with its map, the action, and stored over total files; a new
  // theme has stored none of the map's 3 files.
  EXPECT_EQ(v.status, (std::array<std::string, 3>{"NewTheme.ssf [example.rxt]", "Создание новой темы.", "0/3"}));
  EXPECT_TRUE(v.PCtrl_enabled);
  EXPECT_TRUE(v.MM_Child_SaveTheme_enabled);
  EXPECT_TRUE(v.MM_Child_ImportRes_enabled);
  EXPECT_TRUE(v.MM_Child_ExportRes_enabled);
  EXPECT_FALSE(v.Pnl_ItemInfo_visible);
  EXPECT_EQ(v.ED_ThemeAuthor, "Автор темы");
  EXPECT_EQ(v.ED_ThemeName, "Название темы");
  EXPECT_EQ(v.ED_ThemeVersion, "1.0");
  EXPECT_TRUE(v.CBox_ThemeType_visible);
  EXPECT_EQ(v.CBox_ThemeType_index, 0);
  EXPECT_TRUE(v.Pnl_ThemeIcon_visible);
  // The default icon is a 44x44 Image compared whole, pixels included.
  EXPECT_EQ(v.IMG_ThemeIcon, Image(44, 44));  // black square
  EXPECT_EQ(ed().state.Theme->NewFiles.size(), 3u);
  for (const auto& f : ed().state.Theme->NewFiles) EXPECT_FALSE(f.Present());
  // Creating a theme alone does not count as a change.
  EXPECT_FALSE(ed().state.ThemeModified);

  // 0/3: refused without asking for a file.
  MM_Child_SaveThemeClick(ed());
  // Each missing file is listed as its index and tree path, with CRLF between them.
  EXPECT_EQ(fx.ui.OnlyMessage().text, "Сохранение темы невозможно, пока не прикреплены все файлы!\r\n\r\nНе прикреплены:\r\n"
            "0: Рабочий стол/Обои\r\n1: Рабочий стол/Фон меню\r\n2: Цвета");
  EXPECT_EQ(fx.ui.OnlyMessage().severity, Severity::kError);
  // The refusal comes before any dialog, so no save request is recorded.
  EXPECT_TRUE(fx.ui.save_requests.empty());
}

TEST_F(OpenSaveTest, SaveWritesTableAndFilesAndReopensEqual) {
  auto path = SavedExample("theme");  // no extension typed: .ssf is added
  EXPECT_EQ(path.filename(), "theme.ssf");
  ASSERT_EQ(fx.ui.save_requests.size(), 1u);
  EXPECT_EQ(fx.ui.save_requests[0].filter, "Файл темы (*.ssf)|*.ssf");
  EXPECT_TRUE(fx.ui.save_requests[0].ask_overwrite);
  EXPECT_FALSE(ed().state.ThemeModified);
  EXPECT_EQ(ed().view.status[1], "Тема сохранена.");
  EXPECT_EQ(ed().view.status[0], "NewTheme.ssf [example.rxt]");
  // The folder of the last save is remembered under ThemePaths/SaveTheme.
  EXPECT_EQ(fx.settings.ReadString("ThemePaths", "SaveTheme"), fx.dir.path().string());

  Bytes b = test::ReadFile(path);
  // The file is 0xFE0 bytes of header and table, followed by 47 = 10 + 32 + 5 bytes of file data.
  ASSERT_EQ(b.size(), 0xFE0u + 47);
  // Little-endian sizes sit every 4 bytes from 0xFD0; the fourth entry, past the map's three
  // files, stays 0.
  EXPECT_EQ(ReadU32LE(b, 0xFD0), 10u);
  EXPECT_EQ(ReadU32LE(b, 0xFD4), 32u);
  EXPECT_EQ(ReadU32LE(b, 0xFD8), 5u);
  EXPECT_EQ(ReadU32LE(b, 0xFDC), 0u);
  // Files follow each other with no padding: 0xFE0 + 10 = 0xFEA, then + 32 = 0x100A, and the last
  // 5 bytes run to the end.
  EXPECT_EQ(Bytes(b.begin() + 0xFE0, b.begin() + 0xFEA), Bytes(10, 1));
  EXPECT_EQ(Bytes(b.begin() + 0xFEA, b.begin() + 0x100A), Bytes(32, 2));
  EXPECT_EQ(Bytes(b.begin() + 0x100A, b.end()), Bytes(5, 3));

  fx.Reset();
  OpenThemeFile(ed(), path);
  const ViewState& v = ed().view;
  EXPECT_EQ(v.status, (std::array<std::string, 3>{"theme.ssf [example.rxt]", "Тема загружена.", "3/3"}));
  EXPECT_EQ(v.ED_ThemeAuthor, "Автор темы");
  EXPECT_EQ(v.ED_ThemeName, "Название темы");
  EXPECT_EQ(v.ED_ThemeVersion, "1.0");
  EXPECT_TRUE(v.PCtrl_enabled);
  EXPECT_TRUE(v.MM_Child_SaveTheme_enabled);
  EXPECT_TRUE(v.MM_Child_ImportRes_enabled);
  EXPECT_EQ(v.CBox_ThemeType_index, 0);
  EXPECT_TRUE(v.Pnl_ThemeIcon_visible);
  ASSERT_EQ(ed().state.Theme->NewFiles.size(), 3u);
  EXPECT_EQ(ed().state.Theme->NewFiles[0].f_file, Bytes(10, 1));
  EXPECT_EQ(ed().state.Theme->NewFiles[1].f_file, Bytes(32, 2));
  EXPECT_EQ(ed().state.Theme->NewFiles[2].f_file, Bytes(5, 3));
  EXPECT_EQ(ed().state.Map.Tree.Size(), 4);
  // A successful open shows no message box.
  EXPECT_TRUE(fx.ui.messages.empty());

  // Saving the reopened theme gives the same bytes.
  fx.Save("again.ssf");
  EXPECT_EQ(test::ReadFile(fx.dir / "again.ssf"), b);
  EXPECT_EQ(fx.ui.save_requests.back().initial_dir, fx.dir.path());  // the folder saved last
}

// A second create or open in the same editor starts from the new map and file only.
TEST_F(OpenSaveTest, ASecondThemeKeepsNothingOfTheFirst) {
  // A second map with two files, so the test can show that a create from TWO-2 replaces the file
  // list, the tree and the count.
  fx.AddMap("two.rxt",
            "<THEMESIGN \"SAMSUNG THEME\" \"TWO-2\">\n<THEMESETTINGS \"0xB0\" \"0xC0\" \"2\" \"NO\">\n"
            "<FILE \"Фон\" \"1\" \"ANI2\" \"16\" \"8\">\n<FILE \"Цвета\" \"2\" \"COLORTAB\" \"8\">\n");
  // A theme is opened first, so that a full 3/3 count exists before the next create.
  OpenThemeFile(ed(), SavedExample("three.ssf"));
  ASSERT_EQ(ed().view.status[2], "3/3");

  fx.Create("EXAMPLE-100");  // the same map again: the count starts from 0
  EXPECT_EQ(ed().view.status[2], "0/3");
  EXPECT_EQ(ed().state.Theme->StoredFiles(), 0);
  // The messages are cleared so that OnlyMessage sees the refusal alone.
  fx.ui.messages.clear();
  MM_Child_SaveThemeClick(ed());
  // rfind(..., 0) == 0 checks only that the text starts with the refusal; the list of missing
  // files is not compared here.
  EXPECT_EQ(fx.ui.OnlyMessage().text.rfind("Сохранение темы невозможно, пока не прикреплены все файлы!", 0), 0u);

  fx.Create("TWO-2");
  const ThemeMap& st = ed().state.Map;
  ASSERT_EQ(st.ThemeFiles.size(), 2u);
  EXPECT_EQ(st.ThemeFiles[0].f_type, "ANI2");
  EXPECT_EQ(st.ThemeFiles[0].f_width, 16);
  EXPECT_EQ(st.ThemeFiles[1].f_type, "COLORTAB");
  EXPECT_EQ(st.ThemeFiles[1].f_size, 8);
  ASSERT_EQ(st.Tree.Size(), 2);
  EXPECT_EQ(st.Tree.Node(0).caption, "Фон");
  EXPECT_EQ(st.Tree.Node(1).caption, "Цвета");
  EXPECT_EQ(ed().state.Theme->NewFiles.size(), 2u);
  EXPECT_EQ(ed().view.status[2], "0/2");
}

TEST_F(OpenSaveTest, MapWithErrorsStopsTheOpenWithItsReport) {
  auto path = SavedExample("t.ssf");
  // The theme was saved under the good map, and example.rxt is then replaced, so on reopening only
  // the map differs.
  fx.AddMap("example.rxt", ExampleMapWith("\"3\" \"YES\"", "\"4\" \"YES\""));
  fx.Reset();
  OpenThemeFile(ed(), path);
  ExpectNoTheme();
  EXPECT_EQ(ed().view.status[1], "Некорректная карта темы!");
  // The report starts by naming the map file that holds the errors.
  EXPECT_EQ(fx.ui.OnlyMessage().text.rfind("В карте темы [example.rxt]", 0), 0u);
}

TEST_F(OpenSaveTest, StoredCountComesFromOffset148) {
  struct {
    int32_t at148;
    const char* shown;
  } cases[] = {{3, "3/3"}, {5, "3/3"}, {1, "1/3"}, {0, "0/3"}, {-2, "0/3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at148);
    OpenEdited([&](Bytes& b) { WriteI32LE(b, 148, c.at148); });
    EXPECT_EQ(ed().view.status[2], c.shown);
    fx.ui.messages.clear();
    // Any count below 3 must refuse the save; here the refusal is the short text, with no list of
    // files.
    if (std::string(c.shown) != "3/3") {
      MM_Child_SaveThemeClick(ed());
      // The exact text is compared, so a refusal that also listed files would fail this check.
      EXPECT_EQ(fx.ui.OnlyMessage().text, "Сохранение темы невозможно, пока не прикреплены все файлы!");
      fx.ui.messages.clear();
    }
  }
}

// Each case overwrites bytes at one offset of a good saved theme: one byte at 12, and four zero
// bytes at 156 or 160.
TEST_F(OpenSaveTest, SignatureAndZeroOffsetsFailWithTheirStatus) {
  struct {
    const char* name;
    size_t offset;
    Bytes bytes;
    const char* status;
  } cases[] = {
      {"signature", 12, {'F'}, "Некорректный файл темы. [Ошибка в сигнатуре 1]"},
      {"zero FilesTable", 156, {0, 0, 0, 0}, "Некорректный файл темы. [Нулевой указатель размеров файлов]"},
      {"zero FilesStart", 160, {0, 0, 0, 0}, "Некорректный файл темы. [Нулевой указатель начала файлов]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fx.ui.messages.clear();
    OpenEdited([&](Bytes& b) { std::copy(c.bytes.begin(), c.bytes.end(), b.begin() + c.offset); });
    ExpectNoTheme();
    // A failed open shows only the file name without a map, the fault in brackets, and an empty
    // count.
    EXPECT_EQ(ed().view.status, (std::array<std::string, 3>{"edited.ssf", c.status, ""}));
    // However the container fails, the message box always shows the same generic text.
    EXPECT_EQ(fx.ui.OnlyMessage().text, kBadTheme);
    EXPECT_EQ(fx.ui.OnlyMessage().severity, Severity::kError);
  }
}

TEST_F(OpenSaveTest, ModelWithoutMapStopsWithoutMessage) {
  // With byte 14 changed no map is found for the file, and the failure is reported only through
  // the status, with no message box.
  OpenEdited([](Bytes& b) { b[14] = 'X'; });
  ExpectNoTheme();
  EXPECT_EQ(ed().view.status,
            (std::array<std::string, 3>{"Ошибка #1#", "Не найден файл карты темы. Дальнейшая работа невозможна.", ""}));
  EXPECT_TRUE(fx.ui.messages.empty());
}

TEST_F(OpenSaveTest, ThemeTypeByteSelectsItem) {
  // Byte 165 picks the type item: 0 and 1 select the same index, while 7 leaves no selection (-1)
  // and the box stays visible.
  for (auto [byte, index] : {std::pair{0, 0}, {1, 1}, {7, -1}}) {
    OpenEdited([&](Bytes& b) { b[165] = static_cast<uint8_t>(byte); });
    EXPECT_EQ(ed().view.CBox_ThemeType_index, index) << byte;
    EXPECT_TRUE(ed().view.CBox_ThemeType_visible);
  }
}

// A damaged container stops the open with an error naming the file and the region (every
// region is tried on the values); nothing of it can be saved afterwards.
TEST_F(OpenSaveTest, ADamagedContainerLeavesNoThemeBehind) {
  struct {
    const char* name;
    std::function<void(Bytes&)> edit;
    const char* says;
  } cases[] = {
      {"header", [](Bytes& b) { b.resize(150); }, "заголовок"},
      {"file data", [](Bytes& b) { b.resize(b.size() - 1); }, "47 байт"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An open theme first: its save item must not survive the failed open.
    fx.Reset();
    // A theme is opened first, so the test can show the failed open removing it rather than merely
    // not adding one.
    OpenThemeFile(ed(), SavedExample("good.ssf"));
    ASSERT_TRUE(ed().view.MM_Child_SaveTheme_enabled);
    Bytes b = test::ReadFile(fx.dir / "good.ssf");
    c.edit(b);
    test::WriteFile(fx.dir / "cut.ssf", b);
    // The open must throw SsfError; if it returns normally, ADD_FAILURE records that the damaged
    // file was accepted.
    try {
      OpenThemeFile(ed(), fx.dir / "cut.ssf");
      ADD_FAILURE() << "opened";
    } catch (const SsfError& e) {
      std::string m = e.what();
      EXPECT_NE(m.find("cut.ssf"), std::string::npos) << m;
      EXPECT_NE(m.find(c.says), std::string::npos) << m;
    }
    // Even though the open threw, the earlier theme is gone, and the status names the damaged
    // file.
    ExpectNoTheme();
    EXPECT_EQ(ed().view.status[0], "cut.ssf");
  }
}

TEST_F(OpenSaveTest, UnreadableFileKeepsTheOpenTheme) {
  fx.Create("EXAMPLE-100");
  Bytes before = ed().state.Theme->Header;
  // A file that cannot be read throws before the current theme is touched, so its Header and the
  // save item stay as they were.
  EXPECT_THROW(OpenThemeFile(ed(), fx.dir / "missing.ssf"), SsfError);
  EXPECT_EQ(ed().state.Theme->Header, before);
  EXPECT_TRUE(ed().view.MM_Child_SaveTheme_enabled);
}

TEST_F(OpenSaveTest, FailedSaveKeepsModifiedAndOldFile) {
  fx.Create("EXAMPLE-100");
  fx.Fill({1, 2, 3});
  // AnswerSave sets the path the next save dialog returns; this one lies in a folder that does not
  // exist.
  fx.ui.AnswerSave(fx.dir / "no-such-folder" / "t.ssf");
  EXPECT_THROW(MM_Child_SaveThemeClick(ed()), SsfError);
  // A failed write keeps the theme marked as changed, and the saved status is not shown.
  EXPECT_TRUE(ed().state.ThemeModified);
  EXPECT_NE(ed().view.status[1], "Тема сохранена.");

  // A target that cannot be replaced (a folder of that name) stays as it was.
  std::filesystem::create_directory(fx.dir / "busy.ssf");
  test::WriteText(fx.dir / "busy.ssf" / "inside", "keep");
  fx.ui.AnswerSave(fx.dir / "busy.ssf");
  EXPECT_THROW(MM_Child_SaveThemeClick(ed()), SsfError);
  EXPECT_EQ(test::ReadText(fx.dir / "busy.ssf" / "inside"), "keep");
  EXPECT_TRUE(ed().state.ThemeModified);
  // Neither failed save may leave a .tmp file in the folder.
  for (const auto& e : std::filesystem::directory_iterator(fx.dir.path())) {
    EXPECT_NE(e.path().extension(), ".tmp") << "temporary file left: " << e.path();
  }
}

TEST_F(OpenSaveTest, ForcedExtensionAsksBeforeReplacingAnotherFile) {
  fx.Create("EXAMPLE-100");
  fx.Fill({1, 2, 3});
  test::WriteText(fx.dir / "t.ssf", "old");
  // The typed name t.bin gets the forced .ssf extension, so the dialog's own overwrite check never
  // saw t.ssf; the editor asks itself, with No as the default.
  fx.ui.AnswerSave(fx.dir / "t.bin");
  // The queued answer is No: nothing is written and the theme stays changed.
  fx.ui.yes_no_answers.push_back(false);
  MM_Child_SaveThemeClick(ed());
  ASSERT_EQ(fx.ui.questions.size(), 1u);
  EXPECT_EQ(fx.ui.questions[0], "Файл t.ssf уже существует.\r\nЗаменить его?");
  EXPECT_EQ(fx.ui.question_defaults[0], YesNoDefault::kNo);
  EXPECT_EQ(test::ReadText(fx.dir / "t.ssf"), "old");
  EXPECT_TRUE(ed().state.ThemeModified);

  fx.ui.AnswerSave(fx.dir / "t.bin");
  fx.ui.yes_no_answers.push_back(true);
  MM_Child_SaveThemeClick(ed());
  // With Yes, t.ssf is replaced by a 0xFE0 + 6 byte theme (1 + 2 + 3 bytes of files), and t.bin is
  // never created.
  EXPECT_EQ(test::ReadFile(fx.dir / "t.ssf").size(), 0xFE0u + 6);
  EXPECT_FALSE(std::filesystem::exists(fx.dir / "t.bin"));
}

// A colour map with no FILE lines hides the type box and the icon panel. Its 0/0 count lets the
// save go ahead, and the saved file is 0xB0 bytes.
TEST_F(OpenSaveTest, ColourThemeAndMapWithoutFiles) {
  fx.AddMap("c.rxt",
            "<THEMESIGN \"SAMSUNG THEME\" \"COLOUR\">\n<THEMESETTINGS \"0xB0\" \"0xB0\" \"0\" \"NO\">\n"
            "<COLORTHEMESSETTINGS \"YES\">\n");
  fx.Create("COLOUR");
  EXPECT_FALSE(ed().view.CBox_ThemeType_visible);
  EXPECT_FALSE(ed().view.Pnl_ThemeIcon_visible);
  EXPECT_EQ(ed().view.status[2], "0/0");
  auto p = fx.Save("c");
  EXPECT_EQ(test::ReadFile(p).size(), 0xB0u);
  OpenThemeFile(ed(), p);
  EXPECT_EQ(ed().view.status[1], "Тема загружена.");
  EXPECT_FALSE(ed().view.CBox_ThemeType_visible);
}

}  // namespace
}  // namespace ssf
