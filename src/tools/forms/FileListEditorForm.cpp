/*
 * Runs the Qt dialog of the file-list editor: two tabs, each with a counter label, open and save
 * buttons and a progress bar. Clicks go through RunHandler to the matching method of editor_,
 * whose view holds all the state. Render copies that view into the widgets after each handler, and
 * also during saves. While a handler runs, the dialog is marked busy, its controls are disabled
 * and closing is refused, because OnProgress lets the event loop run in the middle of a save.
 */
#include "tools/forms/FileListEditorForm.h"

#include "base/MemoryShortage.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <exception>

namespace {

// How often a running save lets the event loop in.
constexpr int kPumpIntervalMs = 30;

QString ToLabel(const std::string& text) {
  // Labels break lines on LF, so each CR LF in the editor's texts becomes a single break.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).replace("\r\n", "\n");
}

template <typename T>
T* Named(T* widget, const char* name) {
  // Sets the Qt object name and returns the widget, so a widget can be created and named in one
  // expression.
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A progress bar's range is int; a longer list is scaled down. A list of nothing shows
// an empty bar rather than Qt's busy animation of a 0..0 range.
void SetProgress(QProgressBar* bar, int64_t position, int64_t maximum) {
  // Example: a maximum of 5,000,000,000 gives div 3 and a range of 0..1,666,666,666. Any maximum
  // up to INT_MAX gives div 1 and is shown as it is. A maximum of 0 gives the range 0..1 at value
  // 0.
  int64_t div = maximum / INT_MAX + 1;
  bar->setRange(0, static_cast<int>(std::max<int64_t>(maximum / div, 1)));
  bar->setValue(static_cast<int>(position / div));
}

QWidget* MakePage(const char* name, QLabel* counter, QPushButton* open, QPushButton* save, QProgressBar* bar) {
  // The layouts reparent the widgets passed in to this page, which then owns them.
  auto* page = Named(new QWidget, name);
  auto* layout = new QVBoxLayout(page);
  counter->setTextFormat(Qt::PlainText);
  counter->setMinimumSize(260, 48);
  counter->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(counter);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(open);
  buttons->addWidget(save);
  layout->addLayout(buttons);
  bar->setTextVisible(false);
  layout->addWidget(bar);
  return page;
}

}  // namespace

TForm_FileList_Editor::TForm_FileList_Editor(QWidget* parent, ssf::Ui& ui, ssf::IniDocument& settings)
    : QDialog(parent), ui_(ui), editor_(ui, settings) {
  setObjectName("TForm_FileList_Editor");
  setWindowTitle(QStringLiteral("Редактор файл-листа"));
  setModal(true);

  lbl_FLC_Counter = Named(new QLabel, "lbl_FLC_Counter");
  btn_FLC_OpenFLC = Named(new QPushButton(QStringLiteral("Открыть FLC")), "btn_FLC_OpenFLC");
  btn_FLC_SaveFLM = Named(new QPushButton(QStringLiteral("Сохранить FLM")), "btn_FLC_SaveFLM");
  PBar_FLC = Named(new QProgressBar, "PBar_FLC");
  lbl_FLM_Counter = Named(new QLabel, "lbl_FLM_Counter");
  btn_FLM_OpenFLM = Named(new QPushButton(QStringLiteral("Открыть FLM")), "btn_FLM_OpenFLM");
  btn_FLM_SaveFLC = Named(new QPushButton(QStringLiteral("Сохранить FLC")), "btn_FLM_SaveFLC");
  PBar_FLM = Named(new QProgressBar, "PBar_FLM");
  btn_exit = Named(new QPushButton(QStringLiteral("ОК")), "btn_exit");

  PCtrl = Named(new QTabWidget, "PCtrl");
  PCtrl->addTab(MakePage("TShit0_1FLC_Editor", lbl_FLC_Counter, btn_FLC_OpenFLC, btn_FLC_SaveFLM, PBar_FLC),
                QStringLiteral("Редактор FLC-файла"));
  PCtrl->addTab(MakePage("TShit0_2FLM_Editor", lbl_FLM_Counter, btn_FLM_OpenFLM, btn_FLM_SaveFLC, PBar_FLM),
                QStringLiteral("Редактор FLM-файла"));
  // Both titles whole: the window grows to the tab bar instead of eliding or scrolling it.
  PCtrl->tabBar()->setElideMode(Qt::ElideNone);
  PCtrl->tabBar()->setUsesScrollButtons(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PCtrl);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(btn_exit);
  layout->addLayout(bottom);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border

  connect(btn_FLC_OpenFLC, &QPushButton::clicked, this, &TForm_FileList_Editor::btn_FLC_OpenFLCClick);
  connect(btn_FLC_SaveFLM, &QPushButton::clicked, this, &TForm_FileList_Editor::btn_FLC_SaveFLMClick);
  connect(btn_FLM_OpenFLM, &QPushButton::clicked, this, &TForm_FileList_Editor::btn_FLM_OpenFLMClick);
  connect(btn_FLM_SaveFLC, &QPushButton::clicked, this, &TForm_FileList_Editor::btn_FLM_SaveFLCClick);
  connect(btn_exit, &QPushButton::clicked, this, &QDialog::accept);

  // The first Render sets the labels and button states from the editor before the first show.
  Render();
}

void TForm_FileList_Editor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, such as restoring a minimised window, and
  // do not reset the editor; only a show by the program does.
  if (!event->spontaneous()) FormActivate();
}

void TForm_FileList_Editor::FormActivate() {
  editor_.FormActivate();
  // The editor's view chooses which tab is shown.
  PCtrl->setCurrentIndex(editor_.View().PCtrl_page);
  Render();
}

void TForm_FileList_Editor::closeEvent(QCloseEvent* event) {
  // While busy, close requests are ignored, and Esc is ignored too, through reject below. The
  // handler is still on the stack beneath processEvents at that point.
  if (busy_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TForm_FileList_Editor::reject() {
  if (!busy_) QDialog::reject();
}

void TForm_FileList_Editor::btn_FLC_OpenFLCClick() {
  RunHandler([this] { editor_.btn_FLC_OpenFLCClick(); });
}

void TForm_FileList_Editor::btn_FLC_SaveFLMClick() {
  RunHandler([this] { editor_.btn_FLC_SaveFLMClick([this] { OnProgress(); }); });
}

void TForm_FileList_Editor::btn_FLM_OpenFLMClick() {
  RunHandler([this] { editor_.btn_FLM_OpenFLMClick(); });
}

void TForm_FileList_Editor::btn_FLM_SaveFLCClick() {
  RunHandler([this] { editor_.btn_FLM_SaveFLCClick([this] { OnProgress(); }); });
}

void TForm_FileList_Editor::RunHandler(const std::function<void()>& handler) {
  // busy_ also blocks re-entry: a click that processEvents delivers during a save returns here at
  // once.
  if (busy_) return;
  busy_ = true;
  PCtrl->setEnabled(false);
  btn_exit->setEnabled(false);
  // The timer is invalidated so that this handler's first progress call pumps at once.
  since_pump_.invalidate();
  try {
    handler();
  } catch (const std::exception& e) {
    ui_.ShowMsg(ssf::ErrorText(e), ssf::Severity::kError);
  }
  busy_ = false;
  PCtrl->setEnabled(true);
  btn_exit->setEnabled(true);
  Render();
}

void TForm_FileList_Editor::OnProgress() {
  // The first record of a save always lets the loop in, so the bar's new range shows.
  if (since_pump_.isValid() && since_pump_.elapsed() < kPumpIntervalMs) return;
  since_pump_.restart();
  Render();
  // Lets the window repaint and take input. The busy flag and the disabled controls keep that
  // input from starting another handler or closing the dialog.
  QCoreApplication::processEvents();
}

void TForm_FileList_Editor::Render() {
  // The counters, the save buttons' states and the progress all come from the editor's view; the
  // widgets keep no state of their own.
  const ssf::FileListEditorView& v = editor_.View();
  lbl_FLC_Counter->setText(ToLabel(v.lbl_FLC_Counter));
  lbl_FLM_Counter->setText(ToLabel(v.lbl_FLM_Counter));
  btn_FLC_SaveFLM->setEnabled(v.btn_FLC_SaveFLM_enabled);
  btn_FLM_SaveFLC->setEnabled(v.btn_FLM_SaveFLC_enabled);
  SetProgress(PBar_FLC, v.PBar_FLC_position, v.PBar_FLC_max);
  SetProgress(PBar_FLM, v.PBar_FLM_position, v.PBar_FLM_max);
}
