// Themes saved where a stranger or another program may act too: a save that could not be
// opened again, two savers of one theme, a theme changed on disk since it was opened.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "EditorTestSupport.h"
#include "ShapedThemeFiles.h"
#include "base/FileIO.h"
#include "theme/ThemeLifeCycle.h"
#include "platform/PathText.h"

namespace ssf::test {
namespace {

namespace fs = std::filesystem;

struct HostileSave : ::testing::Test {
  EditorFixture fx;
  // The example theme with files as its map wants them, saved to t.ssf.
  fs::path SaveExample() {
    fx.AddMap("example.rxt", kExampleMap);
    fx.Create("EXAMPLE-100");
    FillDistinct(fx.ed->state.Map, *fx.ed->state.Theme);
    return fx.Save("t.ssf");
  }
};

// Neither the editor nor ssftool replaces a theme with one that the program would refuse to open.
TEST_F(HostileSave, ASaveThatCouldNotBeOpenedAgainLeavesTheFileAsItWas) {
  const fs::path file = SaveExample();
  const Bytes on_disk = ReadFile(file);
  struct Case {
    const char* name;
    std::function<void(Theme&)> spoil;
    const char* says;
  };
  const Case cases[] = {
      {"over the largest theme", [](Theme& t) { t.NewFiles[0].f_file.assign(64 << 20, 1); }, "не более"},
      {"signature lost", [](Theme& t) { t.Header[0] ^= 0x20; }, "нельзя было бы открыть"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Theme spoilt = *fx.ed->state.Theme;
    c.spoil(spoilt);
    std::swap(spoilt, *fx.ed->state.Theme);
    const std::string error = ErrorOf([&] { SaveThemeAs(*fx.ed, file); });
    EXPECT_TRUE(Contains(error, Utf8FromPath(file)) && Contains(error, c.says)) << error;
    EXPECT_EQ(ReadFile(file), on_disk);
    std::swap(spoilt, *fx.ed->state.Theme);
  }
}

// Two savers of one theme: the second waits for the first and then reads what it saved.
TEST_F(HostileSave, ASecondSaverWaitsAndKeepsTheFirstOnesChange) {
  const fs::path file = SaveExample();
  const std::string maps = Utf8FromPath(fx.dir / "ThemeMaps");
  const std::string colours(1024, 'n');
  WriteText(fx.dir / "colours.bin", colours);

  std::optional<FileLock> held = LockFileForUpdate(file);
  EXPECT_TRUE(Contains(ErrorOf([&] { LockFileForUpdate(file, std::chrono::milliseconds(50)); }), Utf8FromPath(file)));
  std::atomic<bool> done{false};
  CliResult second;
  std::thread other([&] {
    second = RunCli({"--maps", maps, "replace", Utf8FromPath(file), "2", Utf8FromPath(fx.dir / "colours.bin")});
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(done);
  // The holder changes slot 1 and saves; only then does the other go on.
  Converted<OpenedTheme> first = ReadThemeFile(file, maps);
  ASSERT_TRUE(first.value);
  first.value->theme.NewFiles[1].f_file.assign(240 * 320 * 2, 0x11);
  WriteFileAtomic(file, SerializeThemeForSave(first.value->theme, first.value->map, file).value->bytes);
  held.reset();
  other.join();
  ASSERT_EQ(second.code, 0) << second.err;
  Converted<OpenedTheme> both = ReadThemeFile(file, maps);
  ASSERT_TRUE(both.value);
  EXPECT_EQ(both.value->theme.NewFiles[1].f_file, Bytes(240 * 320 * 2, 0x11));
  EXPECT_EQ(both.value->theme.NewFiles[2].f_file, Bytes(colours.begin(), colours.end()));
}

// The editor asks before replacing the theme it opened when another program saved it since.
TEST_F(HostileSave, TheEditorAsksBeforeOverwritingAThemeChangedOnDisk) {
  const fs::path file = SaveExample();
  fx.Reset();
  OpenThemeFile(*fx.ed, file);
  ASSERT_TRUE(fx.ed->state.Theme);
  WriteText(fx.dir / "colours.bin", std::string(1024, 'n'));
  auto r = RunCli({"--maps", Utf8FromPath(fx.dir / "ThemeMaps"), "replace", Utf8FromPath(file), "2",
                   Utf8FromPath(fx.dir / "colours.bin")});
  ASSERT_EQ(r.code, 0) << r.err;
  const Bytes theirs = ReadFile(file);

  fx.ui.yes_no_answers = {false};
  EXPECT_FALSE(SaveThemeAs(*fx.ed, file));
  ASSERT_EQ(fx.ui.questions.size(), 1u);
  EXPECT_TRUE(Contains(fx.ui.questions[0], kThemeChangedOnDisk) && Contains(fx.ui.questions[0], Utf8FromPath(file)));
  EXPECT_EQ(fx.ui.question_defaults[0], YesNoDefault::kNo);
  EXPECT_EQ(ReadFile(file), theirs);

  fx.ui.yes_no_answers = {true};
  EXPECT_TRUE(SaveThemeAs(*fx.ed, file));
  EXPECT_NE(ReadFile(file), theirs);
  // Its own save is no change by another program.
  EXPECT_TRUE(SaveThemeAs(*fx.ed, file));
  EXPECT_EQ(fx.ui.questions.size(), 2u);
}

}  // namespace
}  // namespace ssf::test
