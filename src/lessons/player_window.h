#pragma once

#include <QListWidget>
#include <QWidget>

#include <memory>

#include "lessons/catalogue.h"

class ItemPictureList;
class MovieView;
class PictureBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QSplitter;
class QTimer;

// The player's item list. A list position is what playback is handed.
// Every item refers to a picture of the image list by index; the index is kept
// in the item, the picture is looked up when the item is drawn.
class ItemListView : public QListWidget {
  Q_OBJECT
 public:
  enum class ViewStyle {
    vsIcon,       // caption under the icon, rows from the top
    vsList,       // caption right of the icon, columns from top to bottom, scrolls sideways
    vsSmallIcon,  // caption right of the icon, rows from the top
  };

  explicit ItemListView(QWidget* parent = nullptr);

  // Makes the item at position the single selected item (the focus mark does
  // not move and the list does not scroll); a negative position clears the
  // selection. Raises the selection event like a user's selection does.
  void selectPosition(int position);
  // -1 when nothing is selected.
  int selectedPosition() const;

  ViewStyle viewStyle() const { return viewStyle_; }
  // Re-arranges the items; setting the style the list has changes nothing.
  void setViewStyle(ViewStyle style);

  void setImageList(ItemPictureList* pictures);
  ItemPictureList* imageList() const { return pictures_; }
  static int imageIndex(const QListWidgetItem* item);
  static void setImageIndex(QListWidgetItem* item, int index);

  // Removes every item as one update of the list.
  void clearItems();
  // Appends an item with an empty caption and picture 0.
  QListWidgetItem* appendItem();

  // Lets `bar`, a scroll bar that lies over the list's right edge, stand in for
  // the list's own vertical one: shown only while there is something to scroll.
  void useVerticalScrollBar(QScrollBar* bar);

 signals:
  // One call per item whose selected state changed: first the item that lost
  // the selection, then the one that gained it.
  void selectItem(QListWidgetItem* item, bool selected);

 private:
  void reportSelectionChange(const QItemSelection& selected, const QItemSelection& deselected);
  void applyViewStyle();

  ViewStyle viewStyle_ = ViewStyle::vsIcon;
  ItemPictureList* pictures_ = nullptr;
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
  ItemPictureList* ImageList2;  // the two item pictures

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void buildTopBar();
  void buildMainArea();
  void buildToolRow();
  void connectHandlers();
  // Steps of the creation layout.
  void dockMovieArea();
  void loadTopBarPictures();
  void fitToScreen(QSize screen);
  void selectNextItem();
  // The previous and next pictures move a little while a button is held.
  static void pressPicture(PictureBox* picture);
  static void releasePicture(PictureBox* picture);

  std::unique_ptr<CataloguePageView> pageView_;
};
