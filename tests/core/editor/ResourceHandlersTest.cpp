// "Экспорт ресурсов" and "Импорт ресурсов" in the window: the dialogs, the folders they
// remember, what the status bar and message boxes say, the selection, undo and the modified
// flag. What a package holds is tested on values in theme/ResourcePackageTest.cpp.
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "ShapedThemeFiles.h"
#include "editor/MainFormHandlers.h"
#include "editor/ResourceHandlers.h"
#include "editor/ThemeUndo.h"
#include "platform/PathText.h"

namespace ssf::test {
namespace {

namespace fs = std::filesystem;

struct ResourceHandlers : ::testing::Test {
  EditorFixture fx;
  fs::path pkg;
  ResourceHandlers() : pkg(fx.dir / "pkg") { fs::create_directory(pkg); }

  void FillDistinct(const std::set<size_t>& empty = {}) {
    test::FillDistinct(fx.ed->state.Map, *fx.ed->state.Theme, empty);
  }
  void Export(const fs::path& chosen) {
    fx.ui.AnswerSave(chosen);
    MM_Child_ExportResClick(*fx.ed);
  }
  void Import(const fs::path& chosen) {
    fx.ui.AnswerOpen(chosen);
    MM_Child_ImportResClick(*fx.ed);
  }
  // The example theme with distinct bytes, exported to pkg/p.res.
  void ExportExample() {
    fx.AddMap("example.rxt", kExampleMap);
    fx.Create("EXAMPLE-100");
    FillDistinct();
    Export(pkg / "p.res");
  }
};

TEST_F(ResourceHandlers, ExportAndImportTellWhatTheyDidAndImportCanBeUndone) {
  fs::copy_file(fs::path(SSF_SOURCE_DIR) / "ThemeMaps" / "QB-X240.rxt", fx.dir / "ThemeMaps" / "QB-X240.rxt");
  fx.Create("QB-X240");
  FillDistinct({1, 20, 38});
  const std::vector<Bytes> exported = Slots(*fx.ed);
  const ViewState view_before = fx.ed->view;
  fx.ed->state.ThemeModified = false;

  // A name with another extension writes the descriptor as .res beside the folder.
  Export(pkg / "theme.txt");
  EXPECT_EQ(fx.ui.save_requests.at(0).filter, "Файл импорта/экспорта ресурсов (*.res)|*.res");
  EXPECT_EQ(fx.settings.ReadString("Resources", "ExportRes"), Utf8FromPath(pkg));
  EXPECT_TRUE(fs::exists(pkg / "theme.res"));
  EXPECT_FALSE(fs::exists(pkg / "theme.txt"));
  const fs::path res = pkg / "Resources";
  // Export changes nothing the editor keeps; the status bar says what was written where.
  EXPECT_FALSE(fx.ed->state.ThemeModified);
  EXPECT_EQ(fx.ed->view.status[0], view_before.status[0]);
  EXPECT_EQ(fx.ed->view.status[1], "Экспорт ресурсов: 40 файлов в папку " + Utf8FromPath(res));
  EXPECT_EQ(fx.ed->view.status[2], view_before.status[2]);

  // Into a fresh theme of the same model, with a file inside a group selected.
  fx.Reset();
  fx.Create("QB-X240");
  const std::vector<Bytes> fresh = Slots(*fx.ed);
  SelectTreeNode(*fx.ed, fx.ed->state.Map.Tree.FileNode(2));  // Рабочий стол / Индикаторы / Антенна
  Import(pkg / "theme.res");
  EXPECT_TRUE(fx.ui.messages.empty());
  EXPECT_EQ(Slots(*fx.ed), exported);
  EXPECT_EQ(fx.ed->state.Theme->StoredFiles(), 37);
  EXPECT_EQ(fx.ed->view.status[2], "37/40");
  EXPECT_EQ(fx.ed->view.status[1], "Импорт ресурсов: 40 файлов из папки " + Utf8FromPath(res));
  EXPECT_TRUE(fx.ed->state.ThemeModified);  // a closed editor asks to save the import
  EXPECT_FALSE(fx.ed->view.Pnl_ItemInfo_visible);
  EXPECT_EQ(fx.ed->view.TV_collapse_count, 1);
  EXPECT_EQ(fx.ed->view.TV_selected, 0);  // moved up to the visible top-level group
  EXPECT_EQ(fx.settings.ReadString("Resources", "ImportRes"), Utf8FromPath(pkg));

  // The whole import is one step back.
  EXPECT_TRUE(UndoThemeChange(*fx.ed));
  EXPECT_EQ(Slots(*fx.ed), fresh);
}

// A package of another theme leaves the information panel alone; one of this theme with
// files missing hides it. Either way the message is shown, the folder remembered and no
// slot changes.
TEST_F(ResourceHandlers, ARefusedPackageIsShownAndChangesNoSlot) {
  ExportExample();
  fx.ed->state.Theme->NewFiles[1].f_file.assign(3, 9);  // differs from the package's file
  const std::vector<Bytes> before = Slots(*fx.ed);
  struct Case {
    const char* descriptor;  // in a folder of its own, without the package's files
    const char* message;
    Severity severity;
    bool panel_stays;
  };
  const Case cases[] = {
      {"[ResProperties]\nThemeSignMobile=QB-X240\nThemeFilesCount=3\n", kResWrongModel, Severity::kWarning, true},
      {"[ResProperties]\nThemeSignMobile=EXAMPLE-100\nThemeFilesCount=4\n", kResWrongCount, Severity::kWarning, true},
      {"[ResProperties]\nThemeSignMobile=EXAMPLE-100\nThemeFilesCount=3\n", kResMissingFiles, Severity::kError, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.descriptor);
    fx.ui.messages.clear();
    fs::create_directory(fx.dir / "other");
    WriteText(fx.dir / "other" / "q.res", c.descriptor);
    fx.ed->view.Pnl_ItemInfo_visible = true;
    fx.ed->state.ThemeModified = false;
    Import(fx.dir / "other" / "q.res");
    EXPECT_EQ(fx.ui.OnlyMessage().text.rfind(c.message, 0), 0u) << fx.ui.OnlyMessage().text;
    EXPECT_EQ(fx.ui.OnlyMessage().severity, c.severity);
    EXPECT_EQ(Slots(*fx.ed), before);
    EXPECT_EQ(fx.ed->view.Pnl_ItemInfo_visible, c.panel_stays);
    EXPECT_FALSE(fx.ed->state.ThemeModified);
    EXPECT_EQ(fx.ed->view.TV_collapse_count, 0);
    EXPECT_EQ(fx.settings.ReadString("Resources", "ImportRes"), Utf8FromPath(fx.dir / "other"));
    fs::remove_all(fx.dir / "other");
  }
}

TEST_F(ResourceHandlers, AFileThatCannotBeReadStopsTheImportBeforeAnySlotChanges) {
  ExportExample();
  // The last file in tree order: a handler that replaced slots as it went would have
  // changed the first two by then. /proc/self/mem cannot be read from its start.
  const fs::path last = pkg / "Resources" / u8"Цвета.tab";
  fs::remove(last);
  fs::create_symlink("/proc/self/mem", last);
  for (auto& f : fx.ed->state.Theme->NewFiles) f.f_file.assign(2, 0xEE);
  const std::vector<Bytes> before = Slots(*fx.ed);
  fx.ed->state.ThemeModified = false;
  EXPECT_NE(ErrorOf([&] { Import(pkg / "p.res"); }), "");
  EXPECT_EQ(Slots(*fx.ed), before);
  EXPECT_FALSE(fx.ed->state.ThemeModified);
}

TEST_F(ResourceHandlers, TheStatusBarCountsTheFilesAfterAnImport) {
  ExportExample();
  fs::resize_file(pkg / "Resources" / u8"Рабочий стол" / u8"Фон меню.raw", 0);
  Import(pkg / "p.res");
  EXPECT_EQ(fx.ed->view.status[2], "2/3");

  // After a failed open the file table may be shorter than the map's tree.
  fx.ed->state.Theme->NewFiles.resize(1);
  fx.ed->state.Theme->NewFiles[0].f_file.clear();
  Import(pkg / "p.res");
  EXPECT_TRUE(fx.ed->state.Theme->NewFiles[0].Present());
  EXPECT_EQ(fx.ed->view.status[2], "1/3");
}

TEST_F(ResourceHandlers, CancelledDialogsDoNothing) {
  ExportExample();
  fx.ui.CancelSave();
  MM_Child_ExportResClick(*fx.ed);
  fx.ui.CancelOpen();
  MM_Child_ImportResClick(*fx.ed);
  EXPECT_TRUE(fx.ui.messages.empty());
  EXPECT_EQ(fx.ed->view.TV_collapse_count, 0);
}

}  // namespace
}  // namespace ssf::test
