/*
 * Draws the player list's two item pictures and keeps each with a matching icon in two parallel
 * lists. An item's index picks both its picture and its icon. Moving a picture moves its icon the
 * same way, and the changed signal tells views to redraw.
 */
#include "lessons/item_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int PictureSide = 16;
const QColor NotPlayedGreen(0x2e, 0xa8, 0x4a);
const QColor PlayedGrey(0x9a, 0x9a, 0x9a);

}  // namespace

// Bold 14-pixel white text centred on a 16-pixel square, with antialiasing for the text.
QImage drawItemPicture(QColor background) {
  QImage image(PictureSide, PictureSide, QImage::Format_ARGB32);
  image.fill(background);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font;
  font.setPixelSize(14);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("字"));
  return image;
}

ItemPictureList::ItemPictureList(QObject* parent)
    : QObject(parent), pictures_{drawItemPicture(NotPlayedGreen), drawItemPicture(PlayedGrey)} {
  for (const QImage& picture : pictures_) {
    // The same look when the item is selected: the colour is what the child
    // reads as "played" or "not played".
    const QPixmap pixmap = QPixmap::fromImage(picture);
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Selected);
    icons_.append(icon);
  }
}

QImage ItemPictureList::picture(int index) const {
  // Negative or too-large indexes give a null image instead of failing.
  return index >= 0 && index < count() ? pictures_.at(index) : QImage();
}

QIcon ItemPictureList::icon(int index) const { return index >= 0 && index < count() ? icons_.at(index) : QIcon(); }

void ItemPictureList::move(int from, int to) {
  // Equal or out-of-range positions change nothing and emit no signal.
  if (from == to || from < 0 || to < 0 || from >= count() || to >= count()) {
    return;
  }
  // Both lists move alike, so each index still pairs a picture with its own icon.
  pictures_.move(from, to);
  icons_.move(from, to);
  emit changed();
}
