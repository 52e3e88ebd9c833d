/*
 * Checks the menu's layout arithmetic: the two scaling helpers that shrink design sizes to the
 * screen, and the placement helpers that start from a MenuFrame derived from the screen width. A
 * parametrised suite runs one chain of calls per screen size and feeds each step's result into the
 * next, as the window does. The right edge feeds the top row, the footer and the help picture; the
 * help picture feeds its label; the margin feeds the tile columns. A wrong step therefore shows up
 * in every place computed after it.
 */
#include "windows/menu_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

TEST(MenuScale, DividesByTheWholeDesignDivisor) {
  struct Row {
    int screen;
    int a;
    int scaled;
  };
  // 1400 div 337 is 4 and 900 div 100 is 9: the remainders of both divisions
  // are dropped, so 337 of 1400 is a quarter, not 24 %.
  for (const Row& row : {Row{1024, 337, 256}, Row{1366, 337, 341}, Row{1400, 1400, 1400}, Row{1024, 1, 0},
                         Row{1024, 500, 512}, Row{1399, 700, 699}}) {
    // The width expectations follow screen / (1400 / a) in integer steps. For 1024 and 337, 1400 /
    // 337 is 4 and 1024 / 4 is 256. For a = 1 the divisor is 1400 itself, and 1024 / 1400 rounds
    // down to 0.
    EXPECT_EQ(ScaleToScreenWidth(row.screen, row.a), row.scaled) << row.screen << " " << row.a;
  }
  for (const Row& row : {Row{768, 100, 85}, Row{600, 100, 66}, Row{1024, 100, 113}, Row{900, 900, 900},
                         Row{768, 450, 384}, Row{768, 451, 768}}) {
    // Heights use 900 as the design divisor. For 768 with 100, 900 / 100 = 9 and 768 / 9 = 85.
    // With 451, 900 / 451 is already 1, so the whole 768 comes back, while 450 still divides by 2.
    EXPECT_EQ(ScaleToScreenHeight(row.screen, row.a), row.scaled) << row.screen << " " << row.a;
  }
}

// Every place the layout computes, as the window's steps chain them, with the
// design widths of the top row (three 120-wide link tiles, the 70-wide
// settings tile), 100 x 60 content tiles and a 211-wide classics picture.
struct Screen {
  QSize size;
  // A tenth of the screen width in every case below: 102 for 1024, 80 for 800.
  int margin;
  // Screen width minus the margin: 1024 − 102 = 922.
  int rightEdge;
  std::array<int, 4> topRow;  // Image4, Image3, Image2, Image14
  // The scaled 337 × 100 design footer, right-aligned on the right edge and standing 100 above the
  // bottom. For 1024 × 768 that gives 922 − 256 = 666 and 768 − 85 − 100 = 583.
  QRect footer;
  QPoint helpPicture;
  QPoint label;
  // Left edges of the three content-tile columns, each 110 apart.
  std::array<int, 3> tileLefts;
  int firstRowTop;
  int secondRowTop;
  // Top of the classics panel, the only expected value here that depends on the screen height.
  int panelTop;
};

class MenuLayoutFor : public testing::TestWithParam<Screen> {};

TEST_P(MenuLayoutFor, PlacesEveryControl) {
  const Screen& s = GetParam();
  const MenuFrame frame = menuFrame(s.size.width());
  EXPECT_EQ(frame.margin, s.margin);
  EXPECT_EQ(frame.rightEdge, s.rightEdge);

  // Each tile's left is the previous left minus its own width: 922 − 120 = 802, then 682 and 562,
  // and 562 − 70 = 492 for the settings tile.
  EXPECT_EQ(leftwardsFrom<4>(frame.rightEdge, {120, 120, 120, 70}), s.topRow);
  EXPECT_EQ(footerPlace(s.size, frame.rightEdge), s.footer);

  // The help picture keeps its 163 × 282 design size and is right-aligned on the edge: 922 − 163 =
  // 759.
  const QRect help = helpPicturePlace(frame.rightEdge, LogoTop);
  EXPECT_EQ(help, QRect(s.helpPicture, QSize(163, 282)));
  EXPECT_EQ(lastLearnedLabelPlace(help), s.label);

  // nextLeft adds the neighbour's width plus a 10 gap: 102 + 100 + 10 = 212.
  const int second = nextLeft(frame.margin, 100);
  EXPECT_EQ((std::array{frame.margin, second, nextLeft(second, 100)}), s.tileLefts);
  const int firstRowTop = LogoTop + FirstTileRowBelowLogo;
  const int secondRowTop = firstRowTop + SecondTileRowBelowFirst;
  EXPECT_EQ(firstRowTop, s.firstRowTop);
  EXPECT_EQ(secondRowTop, s.secondRowTop);
  // The expected values fit secondRowTop + tile height + screen height / 8. At height 768 that is
  // 230 + 60 + 96 = 386; at 600 it is 230 + 60 + 75 = 365.
  EXPECT_EQ(classicsPanelTop(s.size.height(), secondRowTop, 60), s.panelTop);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayoutFor,
                         testing::Values(Screen{{1024, 768},
                                                102,
                                                922,
                                                {802, 682, 562, 492},
                                                {666, 583, 256, 85},
                                                {759, 110},
                                                {789, 222},
                                                {102, 212, 322},
                                                160,
                                                230,
                                                386},
                                         Screen{{1366, 768},
                                                136,
                                                1230,
                                                {1110, 990, 870, 800},
                                                {889, 583, 341, 85},
                                                {1067, 110},
                                                {1097, 222},
                                                {136, 246, 356},
                                                160,
                                                230,
                                                386},
                                         Screen{{800, 600},
                                                80,
                                                720,
                                                {600, 480, 360, 290},
                                                {520, 434, 200, 66},
                                                {557, 110},
                                                {587, 222},
                                                {80, 190, 300},
                                                160,
                                                230,
                                                365},
                                         Screen{{1280, 1024},
                                                128,
                                                1152,
                                                {1032, 912, 792, 722},
                                                {832, 811, 320, 113},
                                                {989, 110},
                                                {1019, 222},
                                                {128, 238, 348},
                                                160,
                                                230,
                                                418}),
                         [](const auto& test) {
                           // Names each case by its screen size, such as 1024x768, so a failure
                           // shows which screen it came from.
                           return std::to_string(test.param.size.width()) + "x" +
                                  std::to_string(test.param.size.height());
                         });

TEST(MenuLayout, ClassicsRowStepsByTheNeighboursWidth) {
  // Image15 at (1, 1): its picture's width decides where the row starts.
  const int first = nextLeft(1, 211);
  // The expected 373 − 222 = 151 makes ClassicsTileSize 141 wide once the 10 gap is taken off.
  const int second = nextLeft(first, ClassicsTileSize.width());
  EXPECT_EQ((std::array{first, second, nextLeft(second, ClassicsTileSize.width())}),
            (std::array{222, 373, 524}));
  EXPECT_EQ(nextLeft(1, 180), 191);
}

TEST(MenuLayout, LabelGoesFortyPercentDownTheHelpPictureTruncated) {
  // x is the picture's left plus 30, and y its top plus 40 % of its height rounded down. 0.4 × 282
  // gives 112, and 5 + 0.4 × 283 gives 118.
  EXPECT_EQ(lastLearnedLabelPlace(QRect(0, 0, 163, 282)), QPoint(30, 112));   // 112.8
  EXPECT_EQ(lastLearnedLabelPlace(QRect(10, 5, 163, 283)), QPoint(40, 118));  // 113.2
  EXPECT_EQ(lastLearnedLabelPlace(QRect(0, 0, 163, 5)), QPoint(30, 2));
}

}  // namespace
