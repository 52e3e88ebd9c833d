#pragma once

#include <QImage>
#include <QWidget>

#include <string>

// A picture on a window, drawn transparently: the colour of the bitmap's
// bottom-left pixel is not drawn, so the window's background shows through.
// Every window of the program uses this one class for its pictures.
//
// Mouse: a press reaches the box under the pointer. While the left button is
// held the pressed box keeps the mouse, so the left release always reaches
// it; the release of another button belongs to whichever picture then lies
// under the pointer (none when the pointer has left every picture).
class PictureBox : public QWidget {
  Q_OBJECT
 public:
  enum class Sizing {
    Fixed,      // keeps its size; the picture is drawn from the top-left, clipped
    Stretched,  // the picture is scaled to fill the box
    AutoSize,   // the box always takes its picture's size
  };

  PictureBox(QWidget* parent, Sizing sizing);

  // Loads a Windows bitmap from a data path (AppDir + relative path with
  // backslashes). Throws AppError when the file is missing or is no readable
  // bitmap; the box then keeps the picture it had.
  void loadFromFile(const std::string& address);
  void setPicture(const QImage& picture);
  // The picture as loaded, before the transparent colour is cut out.
  const QImage& picture() const { return picture_; }
  Sizing sizing() const { return sizing_; }

  // Positions and sizes as the layouts assign them; an auto-size box with a
  // picture replaces an assigned width or height with its picture's.
  void setLeft(int left);
  void setTop(int top);
  void setWidth(int width);
  void setHeight(int height);

 signals:
  void mouseDown(Qt::MouseButton button);
  // Left button released over the box (at its place at that moment).
  void clicked();
  void mouseUp(Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void fitToPicture();
  PictureBox* pictureUnder(QPoint position);

  Sizing sizing_;
  QImage picture_;
  QImage drawn_;  // the picture with its transparent colour cut out
};
