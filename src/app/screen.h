#pragma once

#include <QSize>

// The screen size every window lays itself out for, read once per layout.
// Tests lay windows out for other sizes through ScreenSizeOverride.
QSize screenSize();

class ScreenSizeOverride {
 public:
  explicit ScreenSizeOverride(QSize size);
  ScreenSizeOverride(const ScreenSizeOverride&) = delete;
  ScreenSizeOverride& operator=(const ScreenSizeOverride&) = delete;
  ~ScreenSizeOverride();

 private:
  QSize previous_;
};
