/*
 * Gives tree items their check-mark look. Each item gets its mark in kTreeMarkRole and a tooltip.
 * A file item also gets either grey italics, if absent, or a drawn sign icon. A group item shows
 * its mark icon only while collapsed. The icons are painted once into 16×16 pixmaps and kept as
 * function statics.
 */
#include "shell/TreeMarks.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "editor/TreeCheckMarks.h"

namespace ssf {

namespace {

// Drawn here rather than taken from the style, so an error is red and a warning yellow
// whatever the desktop's theme.
QIcon SignIcon(TreeMark mark) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QColor fill;
  QColor ink = Qt::white;
  // An error is a red disc and a warning a yellow triangle. Both then get the exclamation stroke
  // and dot in `ink`.
  if (mark == TreeMark::kError) {
    fill = QColor(214, 40, 40);
    p.setPen(QPen(QColor(150, 20, 20), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  } else if (mark == TreeMark::kWarning) {
    fill = QColor(245, 200, 30);
    ink = Qt::black;
    QPainterPath triangle;
    triangle.moveTo(8, 1.5);
    triangle.lineTo(14.5, 14);
    triangle.lineTo(1.5, 14);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(150, 110, 0), 1));
    p.setBrush(fill);
    p.drawPath(triangle);
  } else {  // absent files inside a group: a hollow grey ring
    p.setPen(QPen(QColor(128, 128, 128), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(3, 3, 10, 10));
    // The ring returns early, so it gets no exclamation mark.
    return QIcon(pixmap);
  }
  // The stroke runs from y 5 to 9.5 and the dot sits at y 12, both on the centre line x 8.
  p.setPen(QPen(ink, 2));
  p.drawLine(QPointF(8, 5), QPointF(8, 9.5));
  p.drawPoint(QPointF(8, 12));
  return QIcon(pixmap);
}

// Each icon is built on the first call, which therefore must come after the application object
// exists. kSound gets an empty icon.
const QIcon& MarkIcon(TreeMark mark) {
  static const QIcon error = SignIcon(TreeMark::kError);
  static const QIcon warning = SignIcon(TreeMark::kWarning);
  static const QIcon absent = SignIcon(TreeMark::kAbsent);
  static const QIcon none;
  switch (mark) {
    case TreeMark::kError: return error;
    case TreeMark::kWarning: return warning;
    case TreeMark::kAbsent: return absent;
    case TreeMark::kSound: break;
  }
  return none;
}

}  // namespace

void MarkTreeItems(const std::vector<QTreeWidgetItem*>& items, const std::vector<GroupNode>& nodes,
                   const std::vector<TreeNodeMark>& marks) {
  // The loop stops at the shortest of the three vectors; any further items are left untouched.
  for (size_t i = 0; i < nodes.size() && i < items.size() && i < marks.size(); ++i) {
    QTreeWidgetItem* item = items[i];
    const TreeNodeMark& m = marks[i];
    item->setData(0, kTreeMarkRole, static_cast<int>(m.mark));
    item->setToolTip(0, QString::fromStdString(m.tip));
    // A group takes only the role and tooltip here; its icon depends on whether it is expanded.
    if (!nodes[i].children.empty()) {
      ShowGroupMark(item);
      continue;
    }
    const bool absent = m.mark == TreeMark::kAbsent;
    QFont font = item->font(0);
    // The font is set only when the italics really differ.
    if (font.italic() != absent) {
      font.setItalic(absent);
      item->setFont(0, font);
    }
    item->setForeground(0, absent ? QBrush(QColor(128, 128, 128)) : QBrush());
    // An absent file is told by its grey italics; the sign is for files that hold bytes.
    item->setIcon(0, absent ? QIcon() : MarkIcon(m.mark));
  }
}

void ShowGroupMark(QTreeWidgetItem* group) {
  // The mark is read back from kTreeMarkRole, so this can be called again on expand or collapse to
  // update the icon.
  if (group == nullptr || group->childCount() == 0) return;
  const auto mark = static_cast<TreeMark>(group->data(0, kTreeMarkRole).toInt());
  group->setIcon(0, group->isExpanded() ? QIcon() : MarkIcon(mark));
}

}  // namespace ssf
