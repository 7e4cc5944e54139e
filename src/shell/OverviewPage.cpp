/*
 * Shows each tile of an OverviewView as an icon in a wrapping list and requests thumbnails from
 * the ThumbnailMaker. The list items are rebuilt only when the captions or the tile count change,
 * and a thumbnail is requested only when a tile's key or the shared zoom changes. Finished
 * thumbnails come back through Thumbnail, which keeps one only if it still answers the tile's
 * current request and then repaints that tile. ShowProgress counts requests and answers in an
 * optional status-bar label. OverviewList turns a drop of one local file on a tile into
 * fileDropped with that tile's index, and the page forwards it.
 */
#include "shell/OverviewPage.h"

#include "editor/OverviewTiles.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>

namespace ssf {

namespace {

// Each tile icon is 8 pixels wider than kThumbnailSide, so a thumbnail of that side, centred by
// Paint, leaves 4 pixels to each edge of the frame.
constexpr int kTileSide = kThumbnailSide + 8;

}  // namespace

// Applies the same one-local-file test as dragEnterEvent, then takes the item under the pointer.
// It returns the index Render stored in Qt::UserRole, and fills `file` only on success.
int OverviewList::DropTarget(const QDropEvent* event, QString* file) const {
  const QMimeData* mime = event->mimeData();
  if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1 || !mime->urls().front().isLocalFile()) return -1;
  // Between tiles or past the last one no item lies under the pointer, so the move is refused
  // there and a drop is ignored.
  QListWidgetItem* tile = itemAt(event->position().toPoint());
  if (tile == nullptr) return -1;
  if (file != nullptr) *file = mime->urls().front().toLocalFile();
  return tile->data(Qt::UserRole).toInt();
}

void OverviewList::dragEnterEvent(QDragEnterEvent* event) {
  // Accepted anywhere over the list, so the pointer may travel between tiles.
  const QMimeData* mime = event->mimeData();
  if (mime != nullptr && mime->hasUrls() && mime->urls().size() == 1 && mime->urls().front().isLocalFile()) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void OverviewList::dragMoveEvent(QDragMoveEvent* event) {
  // dragEnterEvent still accepts over gaps, so the drag stays alive, but the cursor shows a drop
  // only while a tile is under it.
  if (DropTarget(event, nullptr) >= 0) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void OverviewList::dropEvent(QDropEvent* event) {
  QString file;
  const int k = DropTarget(event, &file);
  if (k < 0) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // The page's constructor forwards this signal as its own fileDropped.
  emit fileDropped(k, file);
}

OverviewPage::OverviewPage(QWidget* parent) : QWidget(parent), list_(new OverviewList(this)) {
  setObjectName("TShit_3Overview");
  list_->setObjectName("LV_Overview");
  list_->setViewMode(QListView::IconMode);
  list_->setMovement(QListView::Static);
  list_->setResizeMode(QListView::Adjust);
  list_->setWrapping(true);
  list_->setWordWrap(true);
  list_->setUniformItemSizes(true);
  list_->setIconSize(QSize(kTileSide, kTileSide));
  list_->setGridSize(QSize(kTileSide + 36, kTileSide + 54));  // room for three caption lines
  list_->setSpacing(4);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setDragDropMode(QAbstractItemView::DropOnly);
  list_->setAcceptDrops(true);
  // An item view receives drops through its viewport, so the viewport must accept drops as well as
  // the list.
  list_->viewport()->setAcceptDrops(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);

  // A click only selects, so tiles can be browsed; Enter or a double click opens one.
  connect(list_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { emit fileClicked(item->data(Qt::UserRole).toInt()); });
  connect(list_, &OverviewList::fileDropped, this, &OverviewPage::fileDropped);
  // Every thumbnail the maker finishes arrives in Thumbnail with the index and key it was
  // requested under.
  connect(&maker_, &ThumbnailMaker::done, this, &OverviewPage::Thumbnail);
}

// Without this call progress_ stays null and ShowProgress does nothing. The label is parented to
// the bar.
void OverviewPage::AttachProgress(QStatusBar* bar) {
  progress_ = new QLabel(bar);
  progress_->setObjectName("SBar_Thumbnails");
  progress_->hide();
  bar->addPermanentWidget(progress_);
}

void OverviewPage::Render(const OverviewView& view) {
  const size_t count = view.tiles.size();
  std::vector<std::string> captions(count);
  for (size_t k = 0; k < count; ++k) captions[k] = view.tiles[k].caption;
  // One zoom serves all tiles. When it changes, every tile counts as changed below and all its
  // thumbnails are requested again.
  const int zoom = SharedThumbnailZoom(view.tiles, kThumbnailSide);
  // Rebuilding resets every Tile to requested false, so every thumbnail is requested again.
  // Otherwise the existing items and their painted icons are kept and only updated.
  if (captions != captions_ || tiles_.size() != count) {
    captions_ = captions;
    tiles_.assign(count, Tile{});
    list_->clear();
    for (size_t k = 0; k < count; ++k) {
      auto* item = new QListWidgetItem(list_);
      // The tile index kept here is what DropTarget and itemActivated report back.
      item->setData(Qt::UserRole, static_cast<int>(k));
      item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
  }
  for (size_t k = 0; k < count; ++k) {
    const OverviewTile& tile = view.tiles[k];
    Tile& t = tiles_[k];
    QListWidgetItem* item = list_->item(static_cast<int>(k));
    item->setText(QString::fromStdString(tile.caption) + "\n" + QString::fromStdString(tile.size));

    const QString tooltip = QString::fromStdString(tile.tooltip);
    // A tile counts as changed if it was never requested or if its key or the zoom differ from
    // what was last requested.
    const bool changed = !t.requested || t.key != tile.key || t.zoom != zoom;
    if (changed) {
      t.requested = true;
      t.key = tile.key;
      t.zoom = zoom;
      t.present = tile.present;
      t.kind = QString::fromStdString(tile.kind);
      t.picture_kind = tile.picture_kind;
      t.thumbnail = QImage();
      // Only a present file of a picture kind waits for a thumbnail. Any other tile is done at
      // once, and Paint shows its kind text.
      t.thumbnail_made = !(t.present && t.picture_kind);
      if (!t.thumbnail_made) {
        // The request carries ThumbnailKey(t), so Thumbnail can tell a stale answer from one for
        // the tile's current key and zoom.
        maker_.Request(static_cast<int>(k), ThumbnailKey(t), Bytes(tile.bytes.begin(), tile.bytes.end()), tile.entry, zoom);
        ++batch_total_;
      }
    }
    // Marks and tooltip can change without a new thumbnail, and they also need a repaint.
    if (changed || tile.marks != t.marks || tooltip != t.tooltip) {
      t.marks = tile.marks;
      t.tooltip = tooltip;
      item->setToolTip(tooltip);
      Paint(static_cast<int>(k));
    }
  }
  ShowProgress();
}

void OverviewPage::Thumbnail(int index, size_t key, const QImage& thumbnail) {
  // Every answer counts as done, even a stale or out-of-range one, so done can reach total. Only
  // an answer whose key still matches is stored. For example, if the zoom went from 1 to 2 after
  // the request, the keys differ and the image is dropped.
  ++batch_done_;
  if (index >= 0 && static_cast<size_t>(index) < tiles_.size() && ThumbnailKey(tiles_[static_cast<size_t>(index)]) == key) {
    Tile& t = tiles_[static_cast<size_t>(index)];
    t.thumbnail = thumbnail;
    t.thumbnail_made = true;
    Paint(index);
  }
  ShowProgress();
}

void OverviewPage::ShowProgress() {
  if (progress_ == nullptr) return;
  // When nothing is pending, both counters return to zero, so the next batch reads "0 of" its own
  // size.
  if (maker_.Pending() == 0) {
    batch_total_ = batch_done_ = 0;
    progress_->hide();
    return;
  }
  progress_->setText(QStringLiteral("Миниатюры: %1 из %2").arg(batch_done_).arg(batch_total_));
  progress_->show();
}

void OverviewPage::Paint(int index) {
  const Tile& t = tiles_[static_cast<size_t>(index)];
  QPixmap pixmap(kTileSide, kTileSide);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  const QRect frame(0, 0, kTileSide - 1, kTileSide - 1);
  if (!t.present) {
    // An absent file: the empty frame is its mark.
    painter.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
    painter.drawRect(frame);
  } else {
    painter.fillRect(frame, QColor(250, 250, 250));
    painter.setPen(QPen(QColor(110, 110, 110), 1));
    painter.drawRect(frame);
    if (!t.thumbnail.isNull()) {
      // The thumbnail is centred: for a 72-pixel tile and a 60-pixel-wide image, x = (72 - 60) / 2
      // = 6.
      painter.drawImage((kTileSide - t.thumbnail.width()) / 2, (kTileSide - t.thumbnail.height()) / 2, t.thumbnail);
    } else {
      // No picture: a colour table, a kind without one, a file that does not decode, or
      // a thumbnail still being made.
      painter.setPen(QColor(90, 90, 90));
      // thumbnail_made false means the answer is still awaited, so an ellipsis stands in until
      // Thumbnail repaints.
      painter.drawText(frame, Qt::AlignCenter, t.thumbnail_made ? t.kind : QStringLiteral("…"));
    }
  }
  if (t.marks > 0) {
    const QRect badge(kTileSide - 22, 2, 20, 20);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // marks 2 gets a red badge; any other positive value gets an orange one.
    painter.setBrush(t.marks == 2 ? QColor(210, 40, 40) : QColor(235, 160, 0));
    painter.drawEllipse(badge);
    painter.setPen(Qt::white);
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(badge, Qt::AlignCenter, QStringLiteral("!"));
  }
  painter.end();
  QListWidgetItem* item = list_->item(index);
  item->setIcon(QIcon(pixmap));
  item->setForeground(t.present ? palette().color(QPalette::Text) : QColor(130, 130, 130));
}

}  // namespace ssf
