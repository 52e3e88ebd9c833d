#pragma once

#include <QWidget>

#include <string_view>

#include "app/xml_document.h"

class MovieView;
class PictureBox;
class QCloseEvent;
class QFrame;
class QLabel;
struct PressStep;

// The label's text until the last-learned step writes it.
inline constexpr const char* LastLearnedDesignText = "神奇汉字";

// The main window: the full-screen menu of picture tiles. Closing it ends the
// program.
class TForm1 : public QWidget {
  Q_OBJECT
 public:
  TForm1();

  // AppDir, the settings read, then the last-learned label and the layout.
  void FormCreate();
  // Runs before the window closes; returns whether the close may go on.
  bool FormCloseQuery();
  void FormClose();

  // Settings file: the read at start, the two writes at close.
  void readSettingsFile();
  void writeProgress();
  void writeMusicSwitch();

  // Last-learned label, then the layout steps for the screen.
  void showLastLearned();
  void layOutForScreen();

  // Content tiles.
  void Image8Click();
  void Image9Click();
  void Image10Click();
  void Image11Click();
  void Image12Click();
  void Image13Click();
  void Image16Click();
  void Image17Click();
  void Image18Click();
  // Settings tile.
  void Image14Click();
  // Help, feedback and more-software tiles, and the footer picture.
  void Image2Click();
  void Image3Click();
  void Image4Click();
  void Image6Click();
  // Connects the four tiles above to their handlers (web_links.cpp).
  void connectWebLinks();

  xml::Document XMLDocument1;  // the settings file
  xml::Document XMLDocument2;  // the open catalogue
  MovieView* ShockwaveFlash1;  // the hidden music host, 0 x 0

  PictureBox* Image2;    // help
  PictureBox* Image3;    // feedback
  PictureBox* Image4;    // more software
  PictureBox* Image14;   // settings
  PictureBox* Image5;    // logo
  PictureBox* Image7;    // help picture behind the label
  QLabel* bsSkinLabel1;  // last learned
  PictureBox* Image8;    // 识字
  PictureBox* Image9;    // 拼音
  PictureBox* Image10;   // 古诗
  PictureBox* Image11;   // 游戏, never visible
  PictureBox* Image12;   // 儿歌
  PictureBox* Image13;   // 故事
  QFrame* bsSkinPanel1;  // classics panel
  PictureBox* Image15;   // classics picture
  PictureBox* Image16;   // 三字经
  PictureBox* Image17;   // 弟子规
  PictureBox* Image18;   // 百家姓
  PictureBox* Image6;    // footer

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void createControls();
  void connectTiles();
  // The eight modes other than characters, by their caption.
  void openContentMode(std::string_view mode);
  static void showPlayer();
  static void applyPress(PictureBox& tile, const PressStep& step);
};
