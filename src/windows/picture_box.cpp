#include "windows/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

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
  QImage image;
  if (!fileExists(address) || !image.load(QString::fromStdString(path.string()))) {
    throw AppError("Cannot open picture \"" + path.string() + "\"");
  }
  setPicture(image);
}

void PictureBox::setPicture(const QImage& picture) {
  picture_ = withTransparentKey(picture);
  fitToPicture();
  update();
}

void PictureBox::fitToPicture() {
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
  if (picture_.isNull()) {
    return;
  }
  QPainter painter(this);
  if (sizing_ == Sizing::Stretched) {
    painter.drawImage(rect(), picture_);
  } else {
    painter.drawImage(QPoint(0, 0), picture_);
  }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  guarded([&] { emit mouseDown(event->button()); });
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  // The click belongs to the left button and counts only when released over
  // the box where it stands now; it runs before the release effect.
  guarded([&] {
    const QPoint inParent = mapToParent(event->position().toPoint());
    if (event->button() == Qt::LeftButton && geometry().contains(inParent)) {
      emit clicked();
    }
  });
  guarded([&] { emit mouseUp(event->button()); });
}
