#pragma once

#include <QListWidget>
#include <QWidget>

#include <memory>

#include "lessons/catalogue.h"

class MovieView;
class PictureBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QSplitter;
class QTimer;

// The player's item list. A list position is what playback is handed.
class ItemListView : public QListWidget {
  Q_OBJECT
 public:
  using QListWidget::QListWidget;

  // Makes the item at position the single selected item (the focus mark does
  // not move and the list does not scroll); a negative position clears the
  // selection. Raises the selection event like a user's selection does.
  void selectPosition(int position);
  // -1 when nothing is selected.
  int selectedPosition() const;
};

// The player window: the item list of one catalogue page and the movie area.
// Its caption is the content mode.
class TForm3 : public QWidget {
  Q_OBJECT
 public:
  TForm3();

  void FormCreate();
  void FormShow();
  void FormHide();
  void bsSkinListView1SelectItem(QListWidgetItem* item, bool selected);
  void Image2Click();
  void Image3Click();
  void Image2MouseDown();
  void Image2MouseUp();
  void Image3MouseDown();
  void Image3MouseUp();
  void bsSkinButton1Click();
  void bsSkinButton2Click();
  void bsSkinButton3Click();
  void bsSkinButton4Click();
  void bsSkinButton5Click();
  void bsSkinButton6Click();
  void bsSkinButton7Click();
  void bsSkinButton8Click();
  void Timer1Timer();

  // The label and list as catalogue loading writes them.
  CataloguePageView& pageView();

  QWidget* bsSkinPanel1;      // top bar
  PictureBox* Image2;         // previous item
  PictureBox* Image3;         // next item
  QPushButton* bsSkinButton1;  // "关闭"
  QPushButton* bsSkinButton2;  // "设置"
  QWidget* bsSkinPanel2;       // main area
  QWidget* bsSkinPanel3;       // list panel
  QSplitter* bsSkinSplitter1;
  MovieView* ShockwaveFlash1;  // movie area
  ItemListView* bsSkinListView1;
  QScrollBar* bsSkinScrollBar1;
  QPushButton* bsSkinButton3;  // "图标"
  QPushButton* bsSkinButton4;  // "横列"
  QPushButton* bsSkinButton5;  // "竖列"
  QPushButton* bsSkinButton6;  // "换图"
  QPushButton* bsSkinButton7;  // "上一页 "
  QPushButton* bsSkinButton8;  // "下一页 "
  QLabel* bsSkinLabel1;        // page label
  QTimer* Timer1;              // auto-advance, 15000 ms, off at start

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  std::unique_ptr<CataloguePageView> pageView_;
};
