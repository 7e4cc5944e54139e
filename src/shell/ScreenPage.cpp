/*
 * ScreenView shows one RenderedScreen scaled by an integer zoom. It maps mouse positions back to
 * image pixels to find the layer beneath, outlines the hovered layer and emits its file on a left
 * click. ScreenPage keeps a pointer to the latest PhoneScreensView and marks itself dirty when the
 * revision or the zoom changes. It draws at once if visible, and otherwise waits for showEvent.
 * Draw discards the old columns and builds one column per screen, each with a ScreenView and a
 * caption.
 */
#include "shell/ScreenPage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "shell/ImageConvert.h"

namespace ssf {

ScreenView::ScreenView(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
}

// The hover is reset because the old index may not exist in the new placed list. The fixed size
// lets the scroll area show the whole scaled image.
void ScreenView::Show(RenderedScreen screen, int zoom) {
  screen_ = std::move(screen);
  picture_ = ToQImage(screen_.image);
  zoom_ = zoom;
  hovered_ = -1;
  setToolTip(QString());
  setFixedSize(sizeHint());
  update();
}

QSize ScreenView::sizeHint() const {
  // For example, a 240×320 image at zoom 2 gives 480×640.
  return QSize(static_cast<int>(screen_.image.width) * zoom_, static_cast<int>(screen_.image.height) * zoom_);
}

const PlacedLayer* ScreenView::LayerUnder(const QPoint& pos) const {
  // Negative points are rejected first, because integer division rounds toward zero: -1 / 2 would
  // otherwise read pixel 0.
  if (pos.x() < 0 || pos.y() < 0) return nullptr;
  // At zoom 2, the point (31, 10) reads image pixel (15, 5).
  return LayerAt(screen_, pos.x() / zoom_, pos.y() / zoom_);
}

void ScreenView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);  // pixels stay sharp at 2:1
  p.drawImage(QRect(QPoint(0, 0), sizeHint()), picture_);
  if (hovered_ < 0) return;
  const PlacedLayer& l = screen_.placed[static_cast<size_t>(hovered_)];
  const QRect r(l.x * zoom_, l.y * zoom_, static_cast<int>(l.width) * zoom_, static_cast<int>(l.height) * zoom_);
  // A 3-pixel black line under a 1-pixel yellow one keeps the outline visible on both light and
  // dark pixels.
  p.setPen(QPen(Qt::black, 3));
  p.drawRect(r.adjusted(0, 0, -1, -1));
  p.setPen(QPen(QColor(255, 220, 0), 1));
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

void ScreenView::mouseMoveEvent(QMouseEvent* event) {
  const PlacedLayer* l = LayerUnder(event->position().toPoint());
  // The pointer's offset within screen_.placed gives the index that paintEvent uses to find the
  // layer again.
  const int index = l ? static_cast<int>(l - screen_.placed.data()) : -1;
  // While the pointer stays on the same layer, the tooltip and the widget are left alone.
  if (index == hovered_) return;
  hovered_ = index;
  setToolTip(l ? QString::fromStdString(l->path) : QString());
  update();
}

void ScreenView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (const PlacedLayer* l = LayerUnder(event->position().toPoint())) emit fileClicked(l->file);
}

void ScreenView::leaveEvent(QEvent*) {
  if (hovered_ < 0) return;
  hovered_ = -1;
  update();
}

ScreenPage::ScreenPage(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  auto* zoom_label = new QLabel(QStringLiteral("&Масштаб:"));
  zoom_ = new QComboBox;
  zoom_->setObjectName("ScreenZoom");
  zoom_->addItems({QStringLiteral("1:1"), QStringLiteral("2:1")});
  zoom_label->setBuddy(zoom_);
  bar->addWidget(zoom_label);
  bar->addWidget(zoom_);
  bar->addStretch();
  layout->addLayout(bar);

  note_ = new QLabel;
  note_->setObjectName("ScreenNote");
  note_->setWordWrap(true);
  note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(note_);

  auto* area = new QScrollArea;
  row_ = new QWidget;
  row_layout_ = new QHBoxLayout(row_);
  row_layout_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  area->setWidget(row_);
  area->setWidgetResizable(true);
  layout->addWidget(area, 1);

  // A zoom change on a hidden page only marks it dirty, and showEvent draws it later.
  connect(zoom_, &QComboBox::currentIndexChanged, this, [this] {
    dirty_ = true;
    if (isVisible()) Draw();
  });
}

void ScreenPage::Render(const PhoneScreensView& view) {
  view_ = &view;
  // The pointer is updated even when the revision is unchanged, so a later Draw reads the current
  // object.
  if (view.revision == drawn_revision_) return;
  dirty_ = true;
  if (isVisible()) Draw();
}

void ScreenPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (dirty_) Draw();
}

void ScreenPage::Draw() {
  dirty_ = false;
  // Each view's parent is its column, which is scheduled for deletion. The layout items are
  // deleted at once, leaving the row empty.
  for (ScreenView* v : views_) v->parentWidget()->deleteLater();
  views_.clear();
  while (QLayoutItem* item = row_layout_->takeAt(0)) delete item;
  if (view_ == nullptr) return;
  drawn_revision_ = view_->revision;
  const QString note = QString::fromStdString(view_->note);
  // When nothing is drawn, an empty note leaves the previous text and the label's visibility as
  // they were.
  if (!view_->drawn) {
    // No theme, or a layout file that could not be read: the note alone, where it stands.
    if (!note.isEmpty()) note_->setText(note);
    return;
  }

  // Combo index 0 gives zoom 1 and index 1 gives zoom 2.
  const int zoom = zoom_->currentIndex() + 1;
  for (const PhoneScreen& screen : view_->screens) {
    auto* column = new QWidget(row_);
    auto* column_layout = new QVBoxLayout(column);
    column_layout->setAlignment(Qt::AlignTop);
    auto* view = new ScreenView(column);
    view->Show(screen.picture, zoom);
    auto* name = new QLabel(QString::fromStdString(screen.caption), column);
    name->setAlignment(Qt::AlignHCenter);
    if (!screen.tooltip.empty()) name->setToolTip(QString::fromStdString(screen.tooltip));
    column_layout->addWidget(view);
    column_layout->addWidget(name);
    row_layout_->addWidget(column);
    connect(view, &ScreenView::fileClicked, this, &ScreenPage::fileClicked);
    views_.push_back(view);
  }
  note_->setText(note);
  note_->setVisible(!note.isEmpty());
}

}  // namespace ssf
