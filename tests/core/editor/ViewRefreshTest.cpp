// What the window draws comes through ViewState: the theme check, the page "Обзор" and the
// phone screens, worked out by RefreshView from the editor's state.
#include <gtest/gtest.h>

#include "../EditorTestSupport.h"
#include "editor/CheckSummary.h"
#include "editor/MainFormHandlers.h"
#include "editor/PhoneScreens.h"
#include "editor/ViewRefresh.h"

namespace ssf::test {
namespace {

constexpr char kLayout[] = "[Главный экран]\nsize = 240x320\nРабочий стол/Обои = 0,0\n";

// Each test gets a fresh EditorFixture. Refresh always passes "Quillbay", which the first test
// expects back as the window title. WriteLayout puts the layout under the fixture's ThemeMaps
// folder as example.screens, the name the last test expects in the note.
struct ViewRefreshTest : ::testing::Test {
  EditorFixture fx;
  Editor& ed() { return *fx.ed; }
  void Refresh() { RefreshView(ed(), "Quillbay"); }
  void WriteLayout(const std::string& text) { WriteText(fx.dir / "ThemeMaps" / "example.screens", text); }
};

TEST_F(ViewRefreshTest, NoThemeShowsTheWelcomeAndEmptyPages) {
  Refresh();
  const ViewState& v = ed().view;
  EXPECT_EQ(v.window_title, "Quillbay");
  EXPECT_TRUE(v.Pnl_Welcome_visible);
  EXPECT_FALSE(v.Check.open);
  EXPECT_FALSE(v.MM_Child_CheckTheme_enabled);
  EXPECT_FALSE(v.MM_Child_PortTheme_enabled);
  EXPECT_TRUE(v.Check.report.problems.empty());
  EXPECT_TRUE(v.Overview.tiles.empty());
  EXPECT_FALSE(v.Screens.drawn);
  EXPECT_EQ(v.Screens.note, "Откройте или создайте тему.");
}

TEST_F(ViewRefreshTest, CheckResultsAndOverviewComeThroughViewState) {
  fx.AddMap("example.rxt", kExampleMap);
  fx.Create("EXAMPLE-100");
  ed().state.Theme->NewFiles[1].f_file.assign(10, 1);  // a RAW 240x320 file far too short
  Refresh();
  const ViewState& v = ed().view;
  EXPECT_FALSE(v.Pnl_Welcome_visible);
  EXPECT_TRUE(v.MM_Child_CheckTheme_enabled);
  EXPECT_TRUE(v.MM_Child_PortTheme_enabled);
  // The report held in the view has as many problems as a direct CheckTheme on the same theme and
  // map, so the view does not show a stale or partial check.
  EXPECT_EQ(v.Check.report.problems.size(), CheckTheme(*ed().state.Theme, ed().state.Map).problems.size());
  EXPECT_EQ(v.Check.summary, CheckSummaryText(v.Check.report));
  // One tree entry and one mark entry for each node of the map's tree.
  ASSERT_EQ(v.TV_nodes.size(), ed().state.Map.Tree.Nodes().size());
  ASSERT_EQ(v.TV_marks.size(), v.TV_nodes.size());

  // Expected tiles in file order, so tile k belongs to file index k as passed to ForFile below.
  // Only file 1 is present, and it carries 2 marks from the ten-byte content. Files 0 and 2 are
  // absent but still have problems.
  const struct {
    const char* caption;
    const char* size;
    bool present;
    int marks;
  } tiles[] = {{"Обои", "240x320", false, 0}, {"Фон меню", "240x320", true, 2}, {"Цвета", "1024 б", false, 0}};
  ASSERT_EQ(v.Overview.tiles.size(), std::size(tiles));
  for (size_t k = 0; k < std::size(tiles); ++k) {
    const OverviewTile& t = v.Overview.tiles[k];
    EXPECT_EQ(t.caption, tiles[k].caption) << k;
    EXPECT_EQ(t.size, tiles[k].size) << k;
    EXPECT_EQ(t.present, tiles[k].present) << k;
    EXPECT_EQ(t.marks, tiles[k].marks) << k;
    // Every file has at least one problem, and the tile's tooltip begins with the text of the
    // first of them.
    const std::vector<const CheckProblem*> problems = v.Check.report.ForFile(static_cast<int>(k));
    ASSERT_FALSE(problems.empty()) << k;
    EXPECT_EQ(t.tooltip.substr(0, problems[0]->text.size()), problems[0]->text) << k;
  }
  // The tile's bytes are the file's current content, the ten bytes assigned above.
  EXPECT_EQ(v.Overview.tiles[1].bytes.size(), 10u);
}

TEST_F(ViewRefreshTest, TheCheckRunsAgainOnlyAfterTheThemeChanges) {
  fx.AddMap("example.rxt", kExampleMap);
  fx.Create("EXAMPLE-100");
  Refresh();
  // FilesChecked counts all the files checked so far. The first refresh checks all three files of
  // the theme.
  const uint64_t first = ed().state.Check.FilesChecked();
  EXPECT_EQ(first, 3u);
  Refresh();
  Refresh();
  EXPECT_EQ(ed().state.Check.FilesChecked(), first) << "nothing changed, nothing checked";
  EXPECT_EQ(ed().view.Overview.tiles[1].marks, 0);

  ed().state.Theme->NewFiles[1].f_file.assign(10, 1);
  Refresh();
  // Only file 1 changed, so only one more file is checked, and its marks go from 0 to 2.
  EXPECT_EQ(ed().state.Check.FilesChecked(), first + 1) << "only the changed file";
  EXPECT_EQ(ed().view.Overview.tiles[1].marks, 2);
}

TEST_F(ViewRefreshTest, ScreensAreDrawnOnTheirPageFromLayoutsReadOncePerMap) {
  fx.AddMap("example.rxt", kExampleMap);
  WriteLayout(kLayout);
  fx.Create("EXAMPLE-100");
  Refresh();
  EXPECT_FALSE(ed().view.Screens.drawn) << "not drawn while another page is shown";

  // Selecting the phone screens page is what lets the next Refresh draw the screens.
  PCtrlChange(ed(), kPhoneScreensPage);
  Refresh();
  const PhoneScreensView& screens = ed().view.Screens;
  ASSERT_TRUE(screens.drawn);
  ASSERT_EQ(screens.screens.size(), 1u);
  EXPECT_EQ(screens.screens[0].caption, "Главный экран (не нарисовано: 1)");  // the wallpaper is absent
  // The picture width comes from the layout's size line, 240x320.
  EXPECT_EQ(screens.screens[0].picture.image.width, 240u);
  EXPECT_TRUE(screens.note.empty());

  // The file changed on disk: the map's layouts stay as read until a map is installed again.
  WriteLayout(std::string(kLayout) + "[Меню]\nsize = 240x320\nРабочий стол/Фон меню = 0,0\n");
  Refresh();
  EXPECT_EQ(ed().view.Screens.screens.size(), 1u);
  // Creating the theme again installs the map again, which rereads the layout. The page is
  // selected again before the refresh that should show both screens.
  fx.Create("EXAMPLE-100");
  PCtrlChange(ed(), kPhoneScreensPage);
  Refresh();
  EXPECT_EQ(ed().view.Screens.screens.size(), 2u);

  std::filesystem::remove(fx.dir / "ThemeMaps" / "example.screens");
  // Reloading the map after the layout file is gone leaves no screens, and the note says so and
  // names the file it looked for.
  LoadThemeMap(ed(), ed().state.MapPath);
  Refresh();
  EXPECT_TRUE(ed().view.Screens.screens.empty());
  EXPECT_NE(ed().view.Screens.note.find("нет раскладки экранов"), std::string::npos) << ed().view.Screens.note;
  EXPECT_NE(ed().view.Screens.note.find("example.screens"), std::string::npos);
}

}  // namespace
}  // namespace ssf::test
