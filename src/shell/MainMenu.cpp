// The main menu, built from one table: every item in menu order with its caption, shortcut
// and action, so the menu reads as the user sees it.
#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "desktop/SsfAssociation.h"
#include "editor/FitPicturesOption.h"
#include "editor/IfgImportOption.h"
#include "editor/MainFormHandlers.h"
#include "editor/RecentThemes.h"
#include "editor/ResourceHandlers.h"
#include "editor/ThemeDraft.h"
#include "editor/ThemeUndo.h"
#include "shell/AboutDialog.h"
#include "shell/FitDialog.h"
#include "shell/MainForm.h"
#include "shell/QtPathText.h"

namespace ssf {

namespace {

// A core handler of the main menu, run at the window's event boundary.
template <void (*Handler)(Editor&)>
void RunCore(TMainForm& form) {
  form.RunHandler([&] { Handler(form.editor()); });
}

// Where a row goes: a menu of the bar, in bar order, or a submenu.
enum Place { kFile, kEdit, kExtra, kHelp, kRecent, kLossy, kPlaces, kNowhere = kPlaces };

// kRadio: checkable, one of the exclusive group of its menu, drawn as a radio item.
enum class Mark { kPlain, kCheck, kRadio };

template <uint32_t Level>
void SetLossyLevel(TMainForm& form) {
  form.RunHandler([&] { SetIfgImportMaxError(form.editor().settings, Level); });
}

template <uint32_t Level>
bool IsLossyLevel(TMainForm& form) {
  return Level == IfgImportMaxError(form.editor().settings);
}

constexpr struct {
  const char* name;
  const char* title;
} kMenuBar[] = {{"MM_Main_File", "Файл"}, {"MM_Main_Edit", "Правка"}, {"MM_Main_Extra", "Дополнительно"}, {"MM_Main_Help", "Помощь"}};

}  // namespace

void TMainForm::BuildMenu() {
  QMenuBar* mm = menuBar();
  mm->setObjectName("MM");
  using F = TMainForm;
  using enum Mark;

  static constexpr auto toggle_association = [](F& f) {
    // Qt has already flipped the check mark; the handler decides it from the old one.
    const bool was_checked = !f.MM_Child_RegEditSSF->isChecked();
    f.MM_Child_RegEditSSF->setChecked(was_checked);
    if (f.association_ == nullptr) return;
    f.RunHandler([&] {
      f.MM_Child_RegEditSSF->setChecked(MM_Child_RegEditSSFClick(*f.association_, f.editor_.ui, was_checked));
    });
  };
  static constexpr auto show_about = [](F& f) {
    f.MM_Child_AboutProgramm->setChecked(true);  // shown as a radio item: it stays checked
    f.RunHandler([&] {
      if (f.about_) {
        f.about_->exec();
      } else {
        TForm_AboutProgramm about(&f);
        about.exec();
      }
    });
  };
  static constexpr auto show_file_list_editor = [](F& f) {
    f.RunHandler([&] {
      if (f.file_list_editor_) f.file_list_editor_->exec();
    });
  };
  static constexpr auto show_colors_copy = [](F& f) {
    f.RunHandler([&] {
      if (f.colors_copy_) f.colors_copy_->exec();
    });
  };
  static constexpr auto fit_pictures = [](F& f) {
    const bool on = f.MM_Child_FitPictures->isChecked();
    f.RunHandler([&] { SetFitPicturesOn(f.editor_.settings, on); });
    f.ApplyFitSetting();
  };
  static constexpr auto always = [](F&) { return true; };
  static constexpr auto fit_checked = [](F& f) { return FitPicturesOn(f.editor_.settings); };

  // Every item in menu order. A row without a name is a separator; a row that `opens` a
  // place is its submenu, whose items follow in rows of that place.
  static constexpr struct MenuRow {
    Place where;
    const char* name;
    const char* caption;
    const char* keys;  // shortcuts, "; " between two
    QAction* F::*field;
    Mark mark;
    void (*click)(F&);
    bool (*checked)(F&) = nullptr;  // the check mark at start
    Place opens = kNowhere;
    const char* status_tip = nullptr;
  } kRows[] = {
      {kFile, "MM_Child_CreateTheme", "Создать тему", "Ctrl+N", &F::MM_Child_CreateTheme, kPlain, RunCore<MM_Child_CreateThemeClick>},
      {kFile, "MM_Child_OpenTheme", "Открыть тему", "Ctrl+O", &F::MM_Child_OpenTheme, kPlain, RunCore<MM_Child_OpenThemeClick>},
      {kFile, "MM_Child_Save", "Сохранить", "Ctrl+S", &F::MM_Child_Save, kPlain, RunCore<MM_Child_SaveClick>},
      {kFile, "MM_Child_SaveTheme", "Сохранить как…", "Ctrl+Shift+S", &F::MM_Child_SaveTheme, kPlain, RunCore<MM_Child_SaveThemeClick>},
      {kFile, "MM_Child_SaveDraft", "Сохранить черновик…", nullptr, &F::MM_Child_SaveDraft, kPlain, RunCore<MM_Child_SaveDraftClick>},
      {kFile, "MM_Child_PortTheme", "Перенести на другую модель…", nullptr, &F::MM_Child_PortTheme, kPlain, [](F& f) { f.PortThemeClick(); }},
      {kFile, nullptr, nullptr, nullptr, nullptr, kPlain, nullptr},
      // Filled as it opens (FillRecentMenu), not at every render: an item must not be
      // deleted while it runs.
      {kFile, "MM_Child_RecentThemes", "Последние темы", nullptr, nullptr, kPlain, nullptr, nullptr, kRecent},
      {kFile, nullptr, nullptr, nullptr, nullptr, kPlain, nullptr},
      {kFile, "MM_Child_RegEditSSF", "Ассоциировать с SSF", nullptr, &F::MM_Child_RegEditSSF, kCheck, toggle_association},
      {kFile, nullptr, nullptr, nullptr, nullptr, kPlain, nullptr},
      {kFile, "MM_Child_Exit", "Выход", "Ctrl+Q", &F::MM_Child_Exit, kPlain, [](F& f) { f.close(); }},
      {kEdit, "MM_Child_Undo", "Отменить", "Ctrl+Z", &F::MM_Child_Undo, kPlain,
       [](F& f) { f.RunHandler([&] { UndoThemeChange(f.editor_); }); }},
      {kEdit, "MM_Child_Redo", "Повторить", "Ctrl+Shift+Z; Ctrl+Y", &F::MM_Child_Redo, kPlain,
       [](F& f) { f.RunHandler([&] { RedoThemeChange(f.editor_); }); }},
      {kExtra, "MM_Child_ImportRes", "Импорт ресурсов", nullptr, &F::MM_Child_ImportRes, kPlain, RunCore<MM_Child_ImportResClick>},
      {kExtra, "MM_Child_ExportRes", "Экспорт ресурсов", nullptr, &F::MM_Child_ExportRes, kPlain, RunCore<MM_Child_ExportResClick>},
      {kExtra, "MM_Child_CheckTheme", "Проверить тему", nullptr, &F::MM_Child_CheckTheme, kPlain, [](F& f) { f.CheckThemeClick(); }},
      {kExtra, nullptr, nullptr, nullptr, nullptr, kPlain, nullptr},
      {kExtra, "MM_Child_FileListEditor", "Редактор файл-листа", nullptr, &F::MM_Child_FileListEditor, kPlain, show_file_list_editor},
      {kExtra, "MM_Child_ColorsCopy", "Копирование цветов", nullptr, &F::MM_Child_ColorsCopy, kPlain, show_colors_copy},
      {kExtra, nullptr, nullptr, nullptr, nullptr, kPlain, nullptr},
      // The allowed error of pictures imported into IFG theme files, one checked level.
      {kExtra, "MM_Child_IfgLossy", "Сжатие с потерями (файлы IFG)", nullptr, nullptr, kPlain, nullptr, nullptr, kLossy,
       "Допустимая ошибка картинок, загружаемых в файлы темы вида IFG; другие виды не затрагивает"},
      {kLossy, "MM_Child_IfgLossy0", "Выключено", nullptr, nullptr, kRadio, SetLossyLevel<0>, IsLossyLevel<0>},
      {kLossy, "MM_Child_IfgLossy1", "Уровень 1", nullptr, nullptr, kRadio, SetLossyLevel<1>, IsLossyLevel<1>},
      {kLossy, "MM_Child_IfgLossy2", "Уровень 2", nullptr, nullptr, kRadio, SetLossyLevel<2>, IsLossyLevel<2>},
      {kExtra, nullptr, nullptr, nullptr, nullptr, kPlain, nullptr},
      {kExtra, "MM_Child_FitPictures", "Подгонять размер изображений", nullptr, &F::MM_Child_FitPictures, kCheck, fit_pictures, fit_checked},
      {kHelp, "MM_Child_AboutProgramm", "О программе", "F1", &F::MM_Child_AboutProgramm, kRadio, show_about, always},
  };
  static_assert(kIfgLossyLevels == 3, "one row of kLossy per level");

  QMenu* menus[kPlaces] = {};
  QActionGroup* groups[kPlaces] = {};
  for (size_t m = 0; m < std::size(kMenuBar); ++m) {
    menus[m] = mm->addMenu(QString::fromUtf8(kMenuBar[m].title));
    menus[m]->setObjectName(kMenuBar[m].name);
  }
  for (const MenuRow& row : kRows) {
    QMenu* menu = menus[row.where];
    if (row.name == nullptr) {
      menu->addSeparator();
      continue;
    }
    if (row.opens != kNowhere) {
      QMenu* sub = menus[row.opens] = menu->addMenu(QString::fromUtf8(row.caption));
      sub->setObjectName(row.name);
      if (row.status_tip) {
        sub->setToolTipsVisible(true);
        sub->menuAction()->setStatusTip(QString::fromUtf8(row.status_tip));
      }
      continue;
    }
    QAction* a = menu->addAction(QString::fromUtf8(row.caption));
    a->setObjectName(row.name);
    if (row.field) this->*row.field = a;
    if (row.keys) a->setShortcuts(QKeySequence::listFromString(QString::fromUtf8(row.keys)));
    if (row.mark != kPlain) a->setCheckable(true);
    if (row.checked) a->setChecked(row.checked(*this));
    if (row.mark == kRadio) {
      // A checked item of an exclusive group is drawn as a radio item.
      if (groups[row.where] == nullptr) {
        groups[row.where] = new QActionGroup(menu);
        groups[row.where]->setExclusive(true);
      }
      groups[row.where]->addAction(a);
    }
    if (row.click) connect(a, &QAction::triggered, this, [this, click = row.click] { click(*this); });
  }
  MM_Child_RecentThemes = menus[kRecent];
  connect(MM_Child_RecentThemes, &QMenu::aboutToShow, this, &TMainForm::FillRecentMenu);
  ApplyFitSetting();
}

void TMainForm::ApplyFitSetting() {
  if (!MM_Child_FitPictures->isChecked()) {
    editor_.fit.ask = nullptr;
    return;
  }
  editor_.fit.ask = [this](const FitQuestion& q) { return AskFitChoice(this, q); };
}

void TMainForm::FillRecentMenu() {
  MM_Child_RecentThemes->clear();
  const std::vector<std::filesystem::path> recent = ReadRecentThemes(editor_.settings);
  if (recent.empty()) MM_Child_RecentThemes->addAction(QStringLiteral("(пусто)"))->setEnabled(false);
  for (size_t i = 0; i < recent.size(); ++i) {
    const std::filesystem::path path = recent[i];
    QAction* a = MM_Child_RecentThemes->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QStringFromPath(path)));
    a->setObjectName(QStringLiteral("MM_Child_Recent%1").arg(i + 1));
    connect(a, &QAction::triggered, this, [this, path] { RunHandler([&] { OpenThemePath(editor_, path); }); });
  }
}

}  // namespace ssf
