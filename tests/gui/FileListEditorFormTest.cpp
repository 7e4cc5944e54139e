/*
 * Drives the file-list editor window through its buttons, with a ScriptedUi answering each open
 * and save dialog and an in-memory settings document recording the folders used. MakeFlm builds
 * FLM input bytes, and files go from FLM to FLC and back, with the result compared byte for byte
 * against the input. One test lets the event loop run during a long save to watch the progress bar
 * and the busy state. Another removes the loaded file before saving, to check that the error is
 * reported and leaves the form ready again.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QThread>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../core/ScriptedUi.h"
#include "tools/forms/FileListEditorForm.h"

namespace {

namespace fs = std::filesystem;
using ssf::test::ScriptedUi;

// Reads the whole file as bytes. A missing file opens as a failed stream and gives an empty
// vector.
std::vector<uint8_t> Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& p, const std::vector<uint8_t>& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // next line uses the file.
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<std::streamsize>(bytes.size()));
}

// An FLM file of `count` records "\dir<k>" / "file<k>.jpg".
std::vector<uint8_t> MakeFlm(int count) {
  // A 16-byte header, then 96-byte records: "$FLM" at byte 0, count at byte 8, each path at the
  // record start and the name 48 bytes in, with the rest left zero. For count 2 that is 16 + 192 =
  // 208 bytes, and record 1 starts at byte 112 with its name at byte 160.
  std::vector<uint8_t> out(16 + 96 * static_cast<size_t>(count), 0);
  std::memcpy(out.data(), "$FLM", 4);
  std::memcpy(out.data() + 8, &count, 4);  // little-endian host
  for (int k = 0; k < count; ++k) {
    std::string path = "\\dir" + std::to_string(k), name = "file" + std::to_string(k) + ".jpg";
    std::memcpy(out.data() + 16 + 96 * k, path.data(), path.size());
    std::memcpy(out.data() + 16 + 96 * k + 48, name.data(), name.size());
  }
  return out;
}

struct FileListEditorForm : ::testing::Test {
  QTemporaryDir tmp;
  fs::path dir{tmp.path().toStdString()};
  ScriptedUi ui;
  ssf::IniDocument settings;
  // Declared after tmp, ui and settings, which it uses; members are built in declaration order, so
  // those exist first.
  TForm_FileList_Editor form{nullptr, ui, settings};

  template <typename T>
  T* Find(const char* name) {
    T* w = form.findChild<T*>(name);
    // A missing widget records a failure that names it.
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QString Label(const char* name) { return Find<QLabel>(name)->text(); }
  void Click(const char* name) {
    auto* b = Find<QPushButton>(name);
    // click() on a disabled button does nothing, so a disabled button fails loudly here instead.
    ASSERT_TRUE(b->isEnabled()) << name;
    b->click();
  }
};

TEST_F(FileListEditorForm, ConvertsBothWaysThroughTheWindow) {
  form.show();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Редактор файл-листа"));
  for (const char* name : {"PCtrl", "TShit0_1FLC_Editor", "lbl_FLC_Counter", "btn_FLC_OpenFLC", "btn_FLC_SaveFLM",
                           "PBar_FLC", "TShit0_2FLM_Editor", "lbl_FLM_Counter", "btn_FLM_OpenFLM", "btn_FLM_SaveFLC",
                           "PBar_FLM", "btn_exit"}) {
    EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
  }
  // Neither save is possible before a file is loaded.
  EXPECT_FALSE(Find<QPushButton>("btn_FLC_SaveFLM")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>("btn_FLM_SaveFLC")->isEnabled());
  // Both tab titles whole, inside the window.
  QTabBar* tabs = Find<QTabWidget>("PCtrl")->tabBar();
  for (int i = 0; i < tabs->count(); ++i) {
    // Each tab must be at least as wide as its title text, and its right edge must lie within the
    // window.
    EXPECT_GE(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i))) << i;
    EXPECT_LE(tabs->mapTo(&form, tabs->tabRect(i).topRight()).x(), form.width()) << i;
  }

  const auto flm = MakeFlm(2);
  Write(dir / "phone.flm", flm);
  Find<QTabWidget>("PCtrl")->setCurrentIndex(1);
  ui.AnswerOpen(dir / "phone.flm");
  Click("btn_FLM_OpenFLM");
  EXPECT_EQ(Label("lbl_FLM_Counter"), QStringLiteral("Файл загружен.\nКол-во файлов: 2"));
  // Saved without an extension, it comes out as list.flc.
  ui.AnswerSave(dir / "list");
  Click("btn_FLM_SaveFLC");
  ASSERT_TRUE(fs::exists(dir / "list.flc"));
  // After the save, the bar stands at the record count, 2.
  EXPECT_EQ(Find<QProgressBar>("PBar_FLM")->value(), 2);

  Find<QTabWidget>("PCtrl")->setCurrentIndex(0);
  ui.AnswerOpen(dir / "list.flc");
  Click("btn_FLC_OpenFLC");
  EXPECT_EQ(Label("lbl_FLC_Counter"), QStringLiteral("Файл-лист загружен.\nКол-во файлов: 2"));
  ui.AnswerSave(dir / "back.flm");
  Click("btn_FLC_SaveFLM");
  // FLM to FLC and back gives the original bytes exactly.
  EXPECT_EQ(Read(dir / "back.flm"), flm);

  EXPECT_EQ(ui.open_requests[0].filter, "Файл-лист телефона (*.flm)|*.flm");
  EXPECT_EQ(ui.save_requests[0].filter, "Файл-лист компьютера (*.flc)|*.flc");
  for (const char* key : {"FLM Open", "FLC Save", "FLC Open", "FLM Save"}) {
    // Each of the four steps stores the folder it used under its own key.
    EXPECT_EQ(settings.ReadString("FileList Editor", key), dir.string()) << key;
  }
  EXPECT_TRUE(ui.messages.empty());

  // Showing the window again starts afresh.
  form.hide();
  form.show();
  EXPECT_EQ(Find<QTabWidget>("PCtrl")->currentIndex(), 0);
  // Hiding and showing again clears the counters, the tab and the bar.
  EXPECT_EQ(Label("lbl_FLC_Counter"), "");
  EXPECT_EQ(Label("lbl_FLM_Counter"), "");
  EXPECT_FALSE(Find<QPushButton>("btn_FLC_SaveFLM")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>("btn_FLM_SaveFLC")->isEnabled());
  EXPECT_EQ(Find<QProgressBar>("PBar_FLM")->value(), 0);
}

TEST_F(FileListEditorForm, ALongListMovesTheBarAndTheLoopRuns) {
  // The existing note gives 500 as a list's upper limit.
  const int count = 500;  // the most a list may hold
  Write(dir / "long.flm", MakeFlm(count));
  form.show();
  ui.AnswerOpen(dir / "long.flm");
  Click("btn_FLM_OpenFLM");

  auto* bar = Find<QProgressBar>("PBar_FLM");
  std::vector<int> values;
  // Records every bar value, to show that the bar moves in steps and not in one jump.
  QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) { values.push_back(v); });
  // A timer that fires only while the event loop runs: each tick stands for slow work,
  // so the next record lets the loop in again. It also tries to close the window.
  int ticks = 0;
  bool busy_seen = false;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    // Any tick seeing IsBusy() proves the busy state is set while the save runs.
    busy_seen = busy_seen || form.IsBusy();
    // reject() is tried mid-save; the window staying visible shows the close was refused.
    form.reject();
    QThread::msleep(40);
    // After five ticks the timer stops, so the sleeps cannot drag out the rest of the save.
    if (++ticks == 5) timer.stop();
  });
  // A zero-interval timer fires only when the event loop runs. The click handler runs
  // synchronously, so ticks during the click mean the save lets the loop in between records.
  timer.start(0);
  ui.AnswerSave(dir / "long.flc");
  Click("btn_FLM_SaveFLC");

  EXPECT_TRUE(busy_seen);
  EXPECT_TRUE(form.isVisible());  // closing is refused while a save runs
  EXPECT_EQ(bar->maximum(), count);
  EXPECT_EQ(bar->value(), count);
  ASSERT_GE(values.size(), 3u);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  // The next-to-last value lies strictly between 0 and 500, so the bar showed progress before
  // reaching the end.
  EXPECT_GT(values[values.size() - 2], 0);
  EXPECT_LT(values[values.size() - 2], count);
  EXPECT_TRUE(Find<QPushButton>("btn_exit")->isEnabled());
}

TEST_F(FileListEditorForm, AnIoErrorIsReportedAndEndsTheStep) {
  Write(dir / "phone.flm", MakeFlm(1));
  form.show();
  ui.AnswerOpen(dir / "phone.flm");
  Click("btn_FLM_OpenFLM");
  // The save is expected to fail naming phone.flm, so removing the loaded file is what makes the
  // step fail.
  fs::remove(dir / "phone.flm");
  ui.AnswerSave(dir / "out.flc");
  Click("btn_FLM_SaveFLC");

  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].severity, ssf::Severity::kError);
  EXPECT_NE(ui.messages[0].text.find("phone.flm"), std::string::npos);
  // A failed step leaves no partial output file behind.
  EXPECT_FALSE(fs::exists(dir / "out.flc"));
  EXPECT_EQ(Label("lbl_FLM_Counter"), QStringLiteral("Файл загружен.\nКол-во файлов: 1"));
  // The counter and the enabled button show the form ready for another try.
  EXPECT_TRUE(Find<QPushButton>("btn_FLM_SaveFLC")->isEnabled());
  EXPECT_FALSE(form.IsBusy());
}

}  // namespace
