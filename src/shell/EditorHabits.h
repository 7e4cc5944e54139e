#pragma once
// What any desktop editor has beyond its menu (which MainMenu.cpp builds): opening a theme
// dropped anywhere on the window, and the program's icon.
#include <QObject>
#include <filesystem>

class QMimeData;

namespace ssf {

class TMainForm;

class EditorHabits : public QObject {
  Q_OBJECT
 public:
  explicit EditorHabits(TMainForm& form);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetIcon();

  TMainForm& form_;
};

// The theme a drag carries: one local file named *.ssf, or an empty path.
std::filesystem::path DraggedTheme(const QMimeData* mime);

}  // namespace ssf
