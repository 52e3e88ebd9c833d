/*
 * Gives the size that layouts use: an active override first, otherwise the primary screen, and
 * 1024×768 when there is no screen.
 */
#include "app/screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace {
QSize overriddenSize;  // invalid: ask the real screen
}

QSize screenSize() {
  if (overriddenSize.isValid()) {
    return overriddenSize;
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(1024, 768);
}

// Keeps the previous override, so nested overrides unwind in reverse order.
ScreenSizeOverride::ScreenSizeOverride(QSize size) : previous_(std::exchange(overriddenSize, size)) {}

ScreenSizeOverride::~ScreenSizeOverride() { overriddenSize = previous_; }
