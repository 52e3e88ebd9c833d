/*
 * Whole-number layout arithmetic for the main menu, kept free of widgets. Every division
 * truncates, so results follow the design's steps for any screen size.
 */
#include "windows/menu_layout.h"

#include <cassert>
#include <cmath>

int ScaleToScreenWidth(int screenWidth, int a) {
  assert(a >= 1 && a <= 1400);
  // The divisor is truncated before it is used: for a = 337 on a 1366-wide screen, 1400 / 337 = 4
  // and the result is 1366 / 4 = 341.
  return screenWidth / (1400 / a);
}

int ScaleToScreenHeight(int screenHeight, int a) {
  assert(a >= 1 && a <= 900);
  // For a = 100 on a 768-high screen, 900 / 100 = 9 and the result is 768 / 9 = 85.
  return screenHeight / (900 / a);
}

MenuFrame menuFrame(int screenWidth) {
  const int margin = screenWidth / 10;
  return {margin, screenWidth - margin};
}

QRect footerPlace(QSize screen, int rightEdge) {
  const int width = ScaleToScreenWidth(screen.width(), FooterDesignSize.width());
  const int height = ScaleToScreenHeight(screen.height(), FooterDesignSize.height());
  return {rightEdge - width, screen.height() - height - FooterAboveScreenBottom, width, height};
}

QRect helpPicturePlace(int rightEdge, int logoTop) {
  return {QPoint(rightEdge - HelpPictureSize.width(), logoTop + HelpPictureBelowLogo), HelpPictureSize};
}

QPoint lastLearnedLabelPlace(const QRect& helpPicture) {
  // Taken in floating point and truncated, as the design did: 112 for 282.
  const auto down = static_cast<int>(std::trunc(helpPicture.height() * 0.4));
  return {helpPicture.left() + LabelRightOfHelpPicture, helpPicture.top() + down};
}

int nextLeft(int neighbourLeft, int width) { return neighbourLeft + width + TileGap; }

int classicsPanelTop(int screenHeight, int rowTop, int rowHeight) {
  // For a 900-high screen, the panel starts 112 below the row's bottom edge.
  return screenHeight / 8 + rowTop + rowHeight;
}
