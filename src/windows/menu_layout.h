#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

// The main menu's layout arithmetic, kept apart from the widgets so it can be
// checked for any screen without one. Every division drops the remainder:
// the menu was drawn for a 1400 x 900 screen and is scaled by whole divisors.

// screenWidth div (1400 div a), for a in 1..1400.
int ScaleToScreenWidth(int screenWidth, int a);
// screenHeight div (900 div a), for a in 1..900.
int ScaleToScreenHeight(int screenHeight, int a);

// The band the menu fills: a margin of a tenth of the width on each side.
struct MenuFrame {
  int margin;     // left edge of the logo, the tiles and the classics panel
  int rightEdge;  // right edge of the top row, the help picture and the footer
};
MenuFrame menuFrame(int screenWidth);

// Design values the layout assigns.
inline constexpr int LogoTop = 60;
inline constexpr QSize HelpPictureSize{163, 282};
inline constexpr int HelpPictureBelowLogo = 50;
inline constexpr int LabelRightOfHelpPicture = 30;
inline constexpr int FirstTileRowBelowLogo = 100;
inline constexpr int SecondTileRowBelowFirst = 70;
inline constexpr int TileGap = 10;
inline constexpr QSize FooterDesignSize{337, 100};
inline constexpr int FooterAboveScreenBottom = 100;
inline constexpr QSize ClassicsPictureSize{211, 251};
inline constexpr QSize ClassicsTileSize{141, 66};

// Lefts of boxes lined up leftwards from `right` with no gaps; widths and
// lefts are listed from the rightmost box.
template <std::size_t N>
std::array<int, N> leftwardsFrom(int right, const std::array<int, N>& widths) {
  std::array<int, N> lefts{};
  for (std::size_t i = 0; i < N; ++i) {
    right -= widths[i];
    lefts[i] = right;
  }
  return lefts;
}

// The footer picture scaled to the screen, its bottom edge 100 above the
// screen's bottom and its right edge at the frame's.
QRect footerPlace(QSize screen, int rightEdge);

QRect helpPicturePlace(int rightEdge, int logoTop);
// The label sits 30 right of the help picture's left and 40 % down it.
QPoint lastLearnedLabelPlace(const QRect& helpPicture);

// A tile row step: the tile's left is its left neighbour's left plus a
// width and the gap. The content rows add the width of the tile being placed,
// the classics row its neighbour's; with equal widths both are the same.
int nextLeft(int neighbourLeft, int width);

// The classics panel keeps an eighth of the screen's height below the second
// tile row.
int classicsPanelTop(int screenHeight, int rowTop, int rowHeight);

// A press effect: the size a tile takes and how far it moves. Width, height,
// left and top are set in that order.
struct PressStep {
  int width;
  int height;
  int dx;
  int dy;
};
struct PressEffect {
  PressStep down;
  PressStep up;
};
inline constexpr PressEffect ContentTilePress{{90, 54, 5, 1}, {100, 60, -5, -1}};
inline constexpr PressEffect SettingsTilePress{{65, 25, 2, 2}, {70, 30, -2, -2}};
