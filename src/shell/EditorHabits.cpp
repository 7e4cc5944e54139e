/*
 * Adds window-wide behaviour to the main form: it sets the application icon and opens a .ssf theme
 * dropped anywhere on the window. The object is parented to the form, so Qt deletes it with the
 * form. It watches the form through an event filter. A drop goes through the form's RunHandler, so
 * errors are shown and the view re-renders like any menu command.
 */
#include "shell/EditorHabits.h"
#include "shell/QtPathText.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>

#include "editor/CommandLine.h"
#include "editor/MainFormHandlers.h"
#include "shell/MainForm.h"

// The installed icon, compiled in for a program run from its build or a copied folder.
extern const unsigned char kAppIconSvgFile[];
extern const std::size_t kAppIconSvgFile_size;

namespace ssf {

std::filesystem::path DraggedTheme(const QMimeData* mime) {
  // Only a drag carrying exactly one URL qualifies. A multi-file drag is refused outright.
  if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1) return {};
  const QUrl url = mime->urls().front();
  if (!url.isLocalFile()) return {};
  const std::string file = url.toLocalFile().toStdString();
  // Non-theme names return an empty path, which callers use as the "not a theme" signal.
  return IsThemeFileName(file) ? PathFromUtf8(file) : std::filesystem::path();
}

EditorHabits::EditorHabits(TMainForm& form) : QObject(&form), form_(form) {
  setObjectName("EditorHabits");
  SetIcon();
  form_.setAcceptDrops(true);
  form_.installEventFilter(this);
}

void EditorHabits::SetIcon() {
  // A system theme icon is preferred. The compiled-in SVG is only decoded when the theme has none.
  QIcon icon = QIcon::fromTheme(QStringLiteral("quillbay-ssf-manager"));
  if (icon.isNull()) {
    QPixmap svg;
    if (svg.loadFromData(kAppIconSvgFile, static_cast<uint>(kAppIconSvgFile_size), "SVG")) icon = QIcon(svg);
  }
  // If both sources fail, the window keeps its default icon.
  if (!icon.isNull()) form_.setWindowIcon(icon);
}

bool EditorHabits::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &form_) {
    // Both enter and move events are accepted, so the cursor keeps showing that a drop is allowed
    // while it moves over the window. Returning true stops the form from handling these events
    // itself.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
      auto* drag = static_cast<QDropEvent*>(event);
      if (!DraggedTheme(drag->mimeData()).empty()) {
        drag->acceptProposedAction();
        return true;
      }
    } else if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      const std::filesystem::path theme = DraggedTheme(drop->mimeData());
      if (!theme.empty()) {
        drop->acceptProposedAction();
        // RunHandler catches anything OpenThemePath throws, shows it as a message, and re-renders.
        form_.RunHandler([&] { OpenThemePath(form_.editor(), theme); });
        return true;
      }
    }
  }
  // Every other event, and drags that are not themes, go to the default handling.
  return QObject::eventFilter(watched, event);
}

}  // namespace ssf
