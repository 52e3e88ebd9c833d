#include "windows/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

#include <cerrno>
#include <cstring>

#include "app/data_paths.h"
#include "app/error_text.h"
#include "app/handler_guard.h"

namespace {

QImage withTransparentKey(const QImage& source) {
  if (source.isNull()) {
    return source;
  }
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (line[x] == key) {
        line[x] = qRgba(0, 0, 0, 0);
      }
    }
  }
  return image;
}

}  // namespace

PictureBox::PictureBox(QWidget* parent, Sizing sizing) : QWidget(parent), sizing_(sizing) {}

void PictureBox::loadFromFile(const std::string& address) {
  const auto path = resolveDataPath(address);
  if (!fileExists(address)) {
    throw AppError("Cannot open file \"" + path.string() + "\". " + std::strerror(ENOENT));
  }
  QImage image;
  if (!image.load(QString::fromStdString(path.string()), "BMP")) {
    throw AppError("Bitmap image is not valid");
  }
  setPicture(image);
}

void PictureBox::setPicture(const QImage& picture) {
  picture_ = picture;
  drawn_ = withTransparentKey(picture);
  fitToPicture();
  update();
}

void PictureBox::fitToPicture() {
  // With no picture yet an auto-size box keeps the size it was designed with.
  if (sizing_ == Sizing::AutoSize && !picture_.isNull()) {
    resize(picture_.size());
  }
}

void PictureBox::setLeft(int left) { move(left, y()); }

void PictureBox::setTop(int top) { move(x(), top); }

void PictureBox::setWidth(int width) {
  resize(width, height());
  fitToPicture();
}

void PictureBox::setHeight(int height) {
  resize(width(), height);
  fitToPicture();
}

void PictureBox::paintEvent(QPaintEvent* /*event*/) {
  if (drawn_.isNull()) {
    return;
  }
  QPainter painter(this);
  if (sizing_ == Sizing::Stretched) {
    painter.drawImage(rect(), drawn_);
  } else {
    painter.drawImage(QPoint(0, 0), drawn_);
  }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  guarded([&] { emit mouseDown(event->button()); });
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint position = event->position().toPoint();
  if (event->button() != Qt::LeftButton && !(event->buttons() & Qt::LeftButton)) {
    // Qt hands every release to the pressed widget; only the left button
    // holds the mouse, so pass the others on to the picture under the pointer.
    if (PictureBox* target = pictureUnder(position)) {
      guarded([&] { emit target->mouseUp(event->button()); });
    }
    return;
  }
  // The click comes first, counted only when the release is over the box
  // where it stands now (a press effect may have moved it).
  if (event->button() == Qt::LeftButton && rect().contains(position)) {
    guarded([&] { emit clicked(); });
  }
  guarded([&] { emit mouseUp(event->button()); });
}

PictureBox* PictureBox::pictureUnder(QPoint position) {
  QWidget* top = window();
  return qobject_cast<PictureBox*>(top->childAt(mapTo(top, position)));
}
