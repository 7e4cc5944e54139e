/*
 * Builds the main window and connects its widgets to the editor's handler functions. Each user
 * action goes through RunHandler, which runs the handler, reports any exception as a message and
 * then calls Render. Render copies editor_.view into every widget, so the editor's view state is
 * the single source of what is shown. Render blocks signals while it sets the tab, combo box and
 * tree, so its own updates do not fire handlers again. Layout is recomputed on every resize
 * through ComputeMainFormLayout. Window placement is restored once before first show and saved on
 * close.
 */
#include "shell/MainForm.h"
#include "shell/QtPathText.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <exception>

#include "Version.h"
#include "base/MemoryShortage.h"
#include "editor/ColorTableEdit.h"
#include "shell/AccessKeys.h"
#include "shell/ColorTableView.h"
#include "theme/ColorTable.h"
#include "shell/EditorHabits.h"
#include "shell/ImageConvert.h"
#include "shell/ThemeCheckWorker.h"
#include "shell/WelcomePanel.h"
#include "editor/MainFormHandlers.h"
#include "desktop/SsfAssociation.h"
#include "editor/ThemeFileImport.h"
#include "editor/ThemeIconHandlers.h"
#include "editor/ThemeFileExport.h"
#include "base/Ui.h"
#include "editor/WindowPlacement.h"
#include "editor/ViewRefresh.h"

namespace ssf {

QString MainFormCaption() {
  // kVersionBuild fills the %1 placeholder.
  return QStringLiteral("Quillbay SSF Manager v2.0 Build %1").arg(kVersionBuild);
}

// Render is called last, after the Build steps and the access keys, because it sets the state of
// the menu actions, panels and tree those steps create.
TMainForm::TMainForm(Editor& editor, QWidget* parent) : QMainWindow(parent), editor_(editor) {
  setObjectName("TMainForm");
  setWindowTitle(MainFormCaption());
  setMinimumSize(kMinFormWidth, kMinFormHeight);
  BuildControls();
  BuildMenu();
  BuildThemeCheck();
  // Parented to this form, so it is not leaked despite the bare new.
  new EditorHabits(*this);
  // Access keys once every menu item is in place.
  SetAccessKeys(menuBar());
  // The icon's pop-up menu gets its access keys separately, since it is not part of the menu bar.
  SetAccessKeys(PM);
  SetAccessKeys(QList<QAbstractButton*>{btn_LoadFile, btn_SaveFile});
  resize(kDefaultFormWidth, kDefaultFormHeight);
  Render();
}

void TMainForm::BuildControls() {
  auto* client = new QWidget(this);
  client->setObjectName("Client");
  setCentralWidget(client);

  PCtrl = new QTabWidget(client);
  PCtrl->setObjectName("PCtrl");
  TShit_1Files = new QWidget;
  TShit_1Files->setObjectName("TShit_1Files");
  TShit_2Other = new QWidget;
  TShit_2Other->setObjectName("TShit_2Other");
  PCtrl->addTab(TShit_1Files, QStringLiteral("Файлы"));
  PCtrl->addTab(TShit_2Other, QStringLiteral("Другое"));
  // The new page index is passed straight to PCtrlChange. When Render sets the page, this signal
  // is blocked.
  connect(PCtrl, &QTabWidget::currentChanged, this,
          [this](int page) { RunHandler([&] { PCtrlChange(editor_, page); }); });

  TV = new QTreeWidget(TShit_1Files);
  TV->setObjectName("TV");
  TV->setHeaderHidden(true);
  TV->setIndentation(19);
  TV->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // This geometry is only a starting value. ApplyLayout resizes the tree on each resize.
  TV->setGeometry(0, 0, 273, 425);
  connect(TV, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // A null item arrives when the tree is cleared or the selection removed, and it is ignored.
    if (item == nullptr) return;
    // UserRole holds the node's index in editor_.view.TV_nodes, set by RenderTree.
    int flat = item->data(0, Qt::UserRole).toInt();
    RunHandler([&] { SelectTreeNode(editor_, flat); });
  });

  BuildOtherPage();

  Pnl_ItemInfo = new QFrame(client);
  Pnl_ItemInfo->setObjectName("Pnl_ItemInfo");
  Pnl_ItemInfo->setFrameShape(QFrame::StyledPanel);
  // A picture file dragged from the desktop onto the panel is imported like "Загрузить".
  Pnl_ItemInfo->setAcceptDrops(true);
  // The drops reach this form's eventFilter, which imports the file into the selected theme file.
  Pnl_ItemInfo->installEventFilter(this);
  item_info_ = std::make_unique<ItemInfoPanel>(Pnl_ItemInfo);
  btn_LoadFile = item_info_->btn_LoadFile;
  btn_SaveFile = item_info_->btn_SaveFile;
  connect(btn_LoadFile, &QPushButton::clicked, this, [this] { RunHandler([&] { btn_LoadFileClick(editor_); }); });
  connect(btn_SaveFile, &QPushButton::clicked, this, [this] { RunHandler([&] { btn_SaveFileClick(editor_); }); });
  // The color table's signal goes to EditColour directly, not through RunHandler. EditColour wraps
  // only the editing step itself, after its dialog closes.
  connect(item_info_->GRID_ColorTab, &ColorTableView::entryActivated, this, [this](int n) { EditColour(n); });

  Pnl_Welcome = new WelcomePanel(client);
  // The welcome buttons trigger the menu actions, so they follow exactly the menu's path.
  connect(Pnl_Welcome, &WelcomePanel::createClicked, this, [this] { MM_Child_CreateTheme->trigger(); });
  connect(Pnl_Welcome, &WelcomePanel::openClicked, this, [this] { MM_Child_OpenTheme->trigger(); });
  connect(Pnl_Welcome, &WelcomePanel::recentClicked, this,
          [this](const QString& path) { RunHandler([&] { OpenThemePath(editor_, PathFromQString(path)); }); });

  auto* sbar = new QStatusBar(this);
  sbar->setObjectName("SBar");
  sbar->setSizeGripEnabled(false);
  // Three panels. Panel 2 gets stretch 1 and takes whatever width is left. Panels 0 and 1 are
  // fixed later by ApplyLayout and FitStatusPanels.
  for (int i = 0; i < 3; ++i) {
    SBar_Panels[i] = new QLabel(sbar);
    SBar_Panels[i]->setObjectName(QStringLiteral("SBar_Panel%1").arg(i));
    SBar_Panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SBar_Panels[i]->setMinimumWidth(0);
    sbar->addWidget(SBar_Panels[i], i == 2 ? 1 : 0);
  }
  setStatusBar(sbar);
}

void TMainForm::BuildOtherPage() {
  auto label = [this](const char* name, const char* text, int y) {
    auto* l = new QLabel(QString::fromUtf8(text), TShit_2Other);
    l->setObjectName(name);
    l->move(8, y);
    return l;
  };
  auto edit = [this](const char* name, int y, const HeaderField& field) {
    auto* e = new QLineEdit(TShit_2Other);
    e->setObjectName(name);
    e->setGeometry(8, y, 199, 22);
    // The edit refuses input beyond the field's character limit. HeaderEdited may still cut the
    // text further.
    e->setMaxLength(static_cast<int>(field.max_chars));
    // The field is captured by value, so each lambda keeps its own copy of the limits.
    connect(e, &QLineEdit::textEdited, this, [this, e, field](const QString& text) { HeaderEdited(e, field, text); });
    return e;
  };
  lbl_1 = label("lbl_1", "Автор темы:", 8);
  ED_ThemeAuthor = edit("ED_ThemeAuthor", 24, kAuthorField);
  lbl_2 = label("lbl_2", "Название темы:", 54);
  ED_ThemeName = edit("ED_ThemeName", 70, kNameField);
  lbl_3 = label("lbl_3", "Версия темы:", 100);
  ED_ThemeVersion = edit("ED_ThemeVersion", 116, kVersionField);
  // The version edit stays 64 wide: ApplyLayout resizes the other edits but not this one.
  ED_ThemeVersion->setFixedWidth(64);
  lbl_4 = label("lbl_4", "Тип темы:", 146);

  CBox_ThemeType = new QComboBox(TShit_2Other);
  CBox_ThemeType->setObjectName("CBox_ThemeType");
  CBox_ThemeType->addItem(QStringLiteral("Черная тема"));
  CBox_ThemeType->addItem(QStringLiteral("Белая тема"));
  CBox_ThemeType->setGeometry(8, 162, 199, 24);
  // `activated` fires only on a user choice, not when Render calls setCurrentIndex.
  connect(CBox_ThemeType, &QComboBox::activated, this,
          [this](int index) { RunHandler([&] { CBox_ThemeTypeChange(editor_, index); }); });

  Pnl_ThemeIcon = new QFrame(TShit_2Other);
  Pnl_ThemeIcon->setObjectName("Pnl_ThemeIcon");
  Pnl_ThemeIcon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Pnl_ThemeIcon->setGeometry(224, 10, 46, 46);
  IMG_ThemeIcon = new QLabel(Pnl_ThemeIcon);
  IMG_ThemeIcon->setObjectName("IMG_ThemeIcon");
  IMG_ThemeIcon->setGeometry(1, 1, 44, 44);

  PM = new QMenu(this);
  PM->setObjectName("PM");
  const char* const pm_items[][2] = {{"PM_LoadIMG", "Загрузить изображение"},
                                     {"PM_ExctractIMG", "Сохранить изображение"},
                                     {"PM_DelIMG", "Удалить иконку"}};
  for (const auto& item : pm_items) {
    QAction* a = PM->addAction(QString::fromUtf8(item[1]));
    a->setObjectName(item[0]);
  }
  // Actions are indexed in the order of pm_items: load, extract, delete.
  const QList<QAction*> pm_actions = PM->actions();
  connect(pm_actions[0], &QAction::triggered, this, [this] { RunHandler([&] { IMG_ThemeIconClick(editor_); }); });
  connect(pm_actions[1], &QAction::triggered, this, [this] { RunHandler([&] { PM_ExctractIMGClick(editor_); }); });
  connect(pm_actions[2], &QAction::triggered, this, [this] { RunHandler([&] { PM_DelIMGClick(editor_); }); });
  // The icon's left- and right-button presses are handled in eventFilter.
  IMG_ThemeIcon->installEventFilter(this);
}

void TMainForm::SetToolWindows(QDialog* file_list_editor, QDialog* colors_copy) {
  file_list_editor_ = file_list_editor;
  colors_copy_ = colors_copy;
}

void TMainForm::SetAssociation(SsfAssociation* association, bool checked) {
  association_ = association;
  // The menu check shows only when an association object exists and reports checked.
  MM_Child_RegEditSSF->setChecked(association_ != nullptr && checked);
}

// Returns false if the handler threw anything. Each message call has its own try, so a failing
// message box cannot escape. Render always runs, whether the handler succeeded or not.
bool TMainForm::RunHandler(const std::function<void()>& handler) {
  bool ok = true;
  try {
    handler();
  } catch (const std::exception& e) {
    ok = false;
    try {
      editor_.ui.ShowMsg(ErrorText(e), Severity::kError);
    } catch (...) {
    }
  } catch (...) {
    ok = false;
    try {
      editor_.ui.ShowMsg("Неизвестная ошибка.", Severity::kError);
    } catch (...) {
    }
  }
  Render();
  return ok;
}

void TMainForm::EditColour(int n) {
  const Bytes* table = SelectedColorTable(editor_);
  const int k = SelectedThemeFile(editor_);
  // Does nothing without a selected color table, or when n is outside the table.
  if (table == nullptr || n < 0 || static_cast<size_t>(n) >= ColorTableEntryCount(*table)) return;
  // The stored RGB565 entry is widened to RGB to seed the dialog. The picked color is narrowed
  // back to RGB565, so its low bits are lost.
  const Rgb old = Rgb565ToRgb(ColorTableEntry(*table, static_cast<size_t>(n)));
  const QColor chosen = QColorDialog::getColor(QColor(old.r, old.g, old.b), this,
                                               QStringLiteral("Цвет № %1").arg(n), QColorDialog::DontUseNativeDialog);
  // An invalid color means the dialog was cancelled, and nothing changes.
  if (!chosen.isValid()) return;
  const Rgb picked{static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
                   static_cast<uint8_t>(chosen.blue())};
  // k was taken before the modal dialog and is reused here, so the edit goes to the file that
  // owned the entry when the dialog opened.
  RunHandler([&] { SetColorTableEntry(editor_, k, static_cast<size_t>(n), RgbToRgb565(picked)); });
}

void TMainForm::HeaderEdited(QLineEdit* edit, const HeaderField& field, const QString& text) {
  const int cursor = edit->cursorPosition();
  const int typed_length = static_cast<int>(text.size());
  std::string kept;
  // Render inside RunHandler rewrites the edit's text with the value the editor kept, which may be
  // shorter than what was typed.
  RunHandler([&] { kept = ED_ThemeAuthorKeyPress(editor_, field, text.toStdString()); });
  // What was cut lay before the cursor: the cursor stays behind what was kept.
  QString shown = edit->text();
  if (shown != text) {
    int dropped = typed_length - static_cast<int>(shown.size());
    // For example, typing "abcdef" with the cursor at 6, where the editor keeps "abcd", drops 2
    // characters, so the cursor moves to 4. It never goes below 0.
    edit->setCursorPosition(std::max(0, cursor - dropped));
  }
}

std::string TMainForm::DraggedFile(const QMimeData* mime) {
  if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1) return {};
  const QUrl url = mime->urls().front();
  // Any single local file qualifies. Which formats can be imported is left to ImportThemeFile.
  return url.isLocalFile() ? url.toLocalFile().toStdString() : std::string();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // Presses on the icon are always consumed. Middle and other buttons do nothing.
  if (watched == IMG_ThemeIcon && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      RunHandler([&] { IMG_ThemeIconClick(editor_); });
    } else if (mouse->button() == Qt::RightButton) {
      // The pop-up menu opens at the click point, mapped from icon coordinates to the screen.
      PM->popup(IMG_ThemeIcon->mapToGlobal(mouse->position().toPoint()));
    }
    return true;
  }
  if (watched == Pnl_ItemInfo) {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
      auto* drag = static_cast<QDropEvent*>(event);
      if (!DraggedTheme(drag->mimeData()).empty()) return false;  // a theme opens, on the whole window
      // A file is accepted only while a theme file is selected. Otherwise the drag is consumed
      // without acceptance, so the cursor shows that no drop is allowed.
      if (!DraggedFile(drag->mimeData()).empty() && SelectedThemeFile(editor_) >= 0) drag->acceptProposedAction();
      return true;
    }
    if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      // A theme gets false here, as in the enter case, so the panel does not take it.
      if (!DraggedTheme(drop->mimeData()).empty()) return false;
      const std::string file = DraggedFile(drop->mimeData());
      const int k = SelectedThemeFile(editor_);
      // The drop is consumed but not accepted when there is no local file or no selection.
      if (file.empty() || k < 0) return true;
      drop->acceptProposedAction();
      RunHandler([&] { ImportThemeFile(editor_, k, PathFromUtf8(file)); });
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::OpenStartupFile(const std::vector<std::string>& params) {
  // The ssf:: qualifier calls the free function rather than this member of the same name.
  RunHandler([&] { ssf::OpenStartupFile(editor_, params); });
}

void TMainForm::Render() {
  std::vector<DeferredCheck> deferred;
  RefreshView(editor_, MainFormCaption().toStdString(), &deferred);
  // Checks that RefreshView postponed are handed to the background worker, one request each.
  for (DeferredCheck& d : deferred) check_worker_->Request(std::move(d));
  const ViewState& v = editor_.view;
  setWindowTitle(QString::fromStdString(v.window_title));
  for (int i = 0; i < 3; ++i) {
    // A long text (a folder after an export) may not fit its panel: the tooltip has it whole.
    const QString text = QString::fromStdString(v.status[static_cast<size_t>(i)]);
    SBar_Panels[i]->setText(text);
    SBar_Panels[i]->setToolTip(text);
  }

  {
    // The blocker keeps setCurrentIndex from emitting currentChanged and re-entering PCtrlChange.
    QSignalBlocker block(PCtrl);
    PCtrl->setEnabled(v.PCtrl_enabled);
    PCtrl->setCurrentIndex(v.PCtrl_page);
  }
  MM_Child_SaveTheme->setEnabled(v.MM_Child_SaveTheme_enabled);
  // Save, Save Theme and Save Draft share one enable flag from the view.
  MM_Child_Save->setEnabled(v.MM_Child_SaveTheme_enabled);
  MM_Child_PortTheme->setEnabled(v.MM_Child_PortTheme_enabled);
  MM_Child_Undo->setEnabled(v.MM_Child_Undo_enabled);
  MM_Child_Redo->setEnabled(v.MM_Child_Redo_enabled);
  MM_Child_SaveDraft->setEnabled(v.MM_Child_SaveTheme_enabled);
  MM_Child_ImportRes->setEnabled(v.MM_Child_ImportRes_enabled);
  MM_Child_ExportRes->setEnabled(v.MM_Child_ExportRes_enabled);
  Pnl_ItemInfo->setVisible(v.Pnl_ItemInfo_visible);
  // The recent list is refreshed only while the welcome panel is shown.
  if (v.Pnl_Welcome_visible) Pnl_Welcome->SetRecent(v.Pnl_Welcome_recent);
  Pnl_Welcome->setVisible(v.Pnl_Welcome_visible);
  item_info_->Render(v);
  item_info_->ShowColorTable(v.GRID_ColorTab ? &*v.GRID_ColorTab : nullptr);

  auto set_text = [](QLineEdit* e, const std::string& s) {
    QString q = QString::fromStdString(s);
    // Text is only replaced when it differs, since setText would move the cursor to the end while
    // the user is typing.
    if (e->text() != q) e->setText(q);
  };
  set_text(ED_ThemeAuthor, v.ED_ThemeAuthor);
  set_text(ED_ThemeName, v.ED_ThemeName);
  set_text(ED_ThemeVersion, v.ED_ThemeVersion);

  lbl_4->setVisible(v.CBox_ThemeType_visible);
  CBox_ThemeType->setVisible(v.CBox_ThemeType_visible);
  {
    QSignalBlocker block(CBox_ThemeType);
    int index = v.CBox_ThemeType_index;
    // An index outside the combo box's items becomes -1, which clears the selection.
    CBox_ThemeType->setCurrentIndex(index >= 0 && index < CBox_ThemeType->count() ? index : -1);
  }

  Pnl_ThemeIcon->setVisible(v.Pnl_ThemeIcon_visible);
  if (v.Pnl_ThemeIcon_visible) IMG_ThemeIcon->setPixmap(QPixmap::fromImage(ToQImage(v.IMG_ThemeIcon)));

  RenderTree();
  RenderThemeCheck();
  // Emitted after every render, once all widgets reflect the view.
  emit Rendered();
}

void TMainForm::setVisible(bool visible) {
  // The saved placement is applied once, not at every activation, so a window the user
  // moves stays where it was put. It is applied before the native window exists: a
  // position given then is the frame's, which the window manager honours. Moved after the
  // window exists but before the manager framed it, the position would go to the client
  // area, and the window would come back a title bar higher at every start.
  if (visible && !placement_restored_) {
    // The flag is set before restoring, so the placement is applied only on the first show.
    placement_restored_ = true;
    RestorePlacement();
  }
  QMainWindow::setVisible(visible);
}

void TMainForm::showEvent(QShowEvent* event) { QMainWindow::showEvent(event); }

void TMainForm::RestorePlacement() {
  WindowPlacement p = ReadWindowPlacement(editor_.settings);
  // A maximized window only gets the state. The stored position and size are not applied.
  if (p.maximized) {
    setWindowState(windowState() | Qt::WindowMaximized);
    return;
  }
  // The primary screen is listed first, then the rest, with the primary skipped in the loop.
  std::vector<ScreenArea> screens;
  if (QScreen* primary = QGuiApplication::primaryScreen()) {
    const QRect r = primary->availableGeometry();
    screens.push_back({r.x(), r.y(), r.width(), r.height()});
  }
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen == QGuiApplication::primaryScreen()) continue;
    const QRect r = screen->availableGeometry();
    screens.push_back({r.x(), r.y(), r.width(), r.height()});
  }
  // FitToScreens may move or shrink the rectangle to fit the available areas.
  p = FitToScreens(p, screens, kMinFormWidth, kMinFormHeight);
  move(p.left, p.top);
  // Enforces the minimum size even if the stored or fitted size is smaller.
  resize(std::max(p.width, kMinFormWidth), std::max(p.height, kMinFormHeight));
}

void TMainForm::closeEvent(QCloseEvent* event) {
  bool may_close = false;
  // Placement is written before FormClose runs, so it is saved even when closing is then refused.
  bool ok = RunHandler([&] {
    WindowPlacement p;
    p.maximized = isMaximized();
    // Where the frame the user saw stands, title bar included.
    p.left = frameGeometry().x();
    p.top = frameGeometry().y();
    // The client size is stored, while the position is the frame's. This matches RestorePlacement,
    // where move places the frame and resize sets the client size.
    p.width = width();
    p.height = height();
    WriteWindowPlacement(editor_.settings, p);
  });
  (void)ok;
  // If FormClose throws, may_close stays false and the window stays open.
  RunHandler([&] { may_close = FormClose(editor_); });
  if (may_close) {
    event->accept();
  } else {
    event->ignore();
  }
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ApplyLayout();
}

void TMainForm::ApplyLayout() {
  // Falls back to the window height if there is no central widget.
  const int client_height = centralWidget() ? centralWidget()->height() : height();
  MainFormLayout l = ComputeMainFormLayout(size(), client_height);
  PCtrl->setGeometry(0, 0, l.page_width, client_height);
  FitOverviewPage();
  // Uses 24 when there is no tab bar. The tree fills the page below the tab bar, less 6 pixels,
  // and never goes negative.
  const int tab_bar = PCtrl->tabBar() ? PCtrl->tabBar()->sizeHint().height() : 24;
  TV->setGeometry(0, 0, l.tree_width, std::max(0, client_height - tab_bar - 6));
  Pnl_ItemInfo->setGeometry(l.item_info);
  Pnl_Welcome->setGeometry(l.item_info);
  item_info_->Layout(editor_.view);
  Pnl_ThemeIcon->move(l.icon_left, Pnl_ThemeIcon->y());
  for (QWidget* w : {static_cast<QWidget*>(ED_ThemeAuthor), static_cast<QWidget*>(ED_ThemeName),
                     static_cast<QWidget*>(CBox_ThemeType)}) {
    // The version edit is left out of this loop and keeps its fixed 64 width.
    w->setFixedWidth(std::max(0, l.edit_width));
  }
  SBar_Panels[0]->setFixedWidth(l.status_widths[0]);
  FitStatusPanels();
}

void TMainForm::FitStatusPanels() {
  const int client_height = centralWidget() ? centralWidget()->height() : height();
  int width = ComputeMainFormLayout(size(), client_height).status_widths[1];
  // While the check indicator is shown, panel 1 gives up its width, clamped at zero.
  if (SBar_Check != nullptr && !SBar_Check->isHidden()) width -= SBar_Check->sizeHint().width();
  SBar_Panels[1]->setFixedWidth(std::max(0, width));
}

void TMainForm::RenderTree() {
  const std::vector<GroupNode>& nodes = editor_.view.TV_nodes;
  QSignalBlocker block(TV);
  // The tree is rebuilt only when a caption or parent changed, so expansion state survives
  // ordinary renders.
  if (nodes.size() != rendered_tree_.size() ||
      !std::equal(nodes.begin(), nodes.end(), rendered_tree_.begin(),
                  [](const GroupNode& a, const GroupNode& b) { return a.caption == b.caption && a.parent == b.parent; })) {
    rendered_tree_ = nodes;
    TV->clear();
    tree_items_.clear();
    for (size_t i = 0; i < nodes.size(); ++i) {
      const GroupNode& node = nodes[i];
      // A node's parent must come before it in the list, since its item is taken from tree_items_
      // by the parent's index.
      QTreeWidgetItem* item = node.parent < 0 ? new QTreeWidgetItem(TV) : new QTreeWidgetItem(tree_items_[static_cast<size_t>(node.parent)]);
      item->setText(0, QString::fromStdString(node.caption));
      item->setData(0, Qt::UserRole, static_cast<int>(i));
      tree_items_.push_back(item);
    }
  }
  // Each change of the view's counter triggers one collapse, even when repeated requests leave the
  // rest of the view identical.
  if (editor_.view.TV_collapse_count != collapse_count_seen_) {
    collapse_count_seen_ = editor_.view.TV_collapse_count;
    TV->collapseAll();
  }
  if (editor_.view.TV_expand_count != expand_count_seen_) {
    expand_count_seen_ = editor_.view.TV_expand_count;
    // Expanding shows only the top level: everything is collapsed first, then just the top-level
    // items are expanded.
    TV->collapseAll();
    for (int i = 0; i < TV->topLevelItemCount(); ++i) TV->topLevelItem(i)->setExpanded(true);
  }
  const int selected = editor_.view.TV_selected;
  // A selection outside the items clears both the current item and the selection.
  if (selected >= 0 && selected < static_cast<int>(tree_items_.size())) {
    TV->setCurrentItem(tree_items_[static_cast<size_t>(selected)]);
  } else {
    TV->setCurrentItem(nullptr);
    TV->clearSelection();
  }
}

}  // namespace ssf
