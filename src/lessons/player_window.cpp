/*
 * Builds and runs the player window: a top bar with the previous and next pictures and the close
 * and settings buttons, a main area split between the item list and the movie area, and a tool row
 * of view, picture and page buttons. The constructor places every widget at the design geometry
 * and then wires each button, picture, list selection and the timer to a TForm3 method through
 * guard or guarded. FormCreate later docks the movie into the splitter, loads the top-bar pictures
 * and stretches the layout to the screen. Selecting an item marks it played and hands its row to
 * PlayItem; the previous, next and timer paths reach playback by changing the list selection.
 */
#include "lessons/player_window.h"

#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QTimer>

#include <array>
#include <utility>

#include "app/app_state.h"
#include "app/handler_guard.h"
#include "app/screen.h"
#include "app/window_set.h"
#include "lessons/item_pictures.h"
#include "lessons/item_playback.h"
#include "lessons/program_lessons.h"
#include "movie/movie_view.h"
#include "platform/pointer_click.h"
#include "windows/picture_box.h"
#include "windows/settings_window.h"

namespace {

// Item data role that holds an item's picture index; ItemListEntry answers the decoration role
// from it.
constexpr int ImageIndexRole = Qt::UserRole;
// Picture indices: every appended item starts at 0 and an item becomes 1 once it is selected for
// playback.
constexpr int NotPlayedPicture = 0;
constexpr int PlayedPicture = 1;

// The window as it is built, before it is laid out for the screen.
constexpr QRect DesignGeometry(1, 1, 790, 535);
// Starting width of the list panel, so the outside scroll bar is first placed at 180 - 12 = 168.
constexpr int ListPanelWidth = 180;
// Splitter handle width; with the 180-wide list panel the movie area starts at x 190.
constexpr int SplitterWidth = 10;
// Tool-row top in window coordinates, right under the 80-pixel top bar and overlapping the main
// area, which starts at 100.
constexpr int ToolRowTop = 80;
constexpr int ButtonTop = 24;
constexpr QSize BarButtonSize(75, 25);
constexpr QSize ViewButtonSize(30, 25);
constexpr QSize PageButtonSize(57, 25);
constexpr int PageLabelHeight = 25;
// The scroll bar lies over the list's right edge; this much of it is inside
// the list panel.
constexpr int ScrollBarOverlap = 12;
constexpr int ScrollBarWidth = 19;
// How far a held picture moves away from its place.
constexpr QPoint PressOffset(10, 3);
// Milliseconds between auto-advance ticks; a tick moves on only once the movie has stopped.
constexpr int AutoAdvanceInterval = 15000;
// Where, within the movie area's place in the main area, the first show
// clicks so the movie takes the keyboard and the mouse from the start.
constexpr QPoint FirstShowClickOffset(25, 200);

// An item whose picture is looked up in its list's image list when drawn, so
// reordering the pictures changes the look without touching the items.
class ItemListEntry final : public QListWidgetItem {
 public:
  // UserType marks the item as this subclass; it starts without a list and is added by appendItem.
  ItemListEntry() : QListWidgetItem(nullptr, UserType) {}

  // Only the decoration role is computed; every other role, including the stored picture index,
  // comes from the base item.
  QVariant data(int role) const override {
    if (role != Qt::DecorationRole) {
      return QListWidgetItem::data(role);
    }
    // listWidget() is null until the item is added, and a list that is not an ItemListView has no
    // image list, so in both cases the item draws no picture.
    const auto* list = qobject_cast<const ItemListView*>(listWidget());
    if (list == nullptr || list->imageList() == nullptr) {
      return {};
    }
    // The stored index is read at draw time, so the item never holds a copy of the picture.
    return QVariant::fromValue(list->imageList()->icon(ItemListView::imageIndex(this)));
  }
};

// The list panel: the list fills it, and the scroll bar keeps to its right edge.
class ListPanel final : public QFrame {
 public:
  using QFrame::QFrame;
  // Either pointer may stay null; resizeEvent then skips it.
  void hold(QWidget* list, QScrollBar* bar) {
    list_ = list;
    bar_ = bar;
  }

 protected:
  // Runs each time the splitter resizes the panel: the list fills the panel and the bar's left
  // edge stays 12 pixels in from the right; the bar's height is left alone.
  void resizeEvent(QResizeEvent* event) override {
    QFrame::resizeEvent(event);
    if (list_ != nullptr) {
      list_->setGeometry(rect());
    }
    if (bar_ != nullptr) {
      bar_->move(width() - ScrollBarOverlap, 0);
    }
  }

 private:
  QWidget* list_ = nullptr;
  QScrollBar* bar_ = nullptr;
};

class PlayerPageView final : public CataloguePageView {
 public:
  // Holds references: TForm3 keeps this view in a member, which is destroyed before its child
  // label and list.
  PlayerPageView(QLabel& label, ItemListView& list) : label_(label), list_(list) {}

  // The label is created zero wide, so each new text resizes it to the text's preferred width at
  // the fixed height.
  void setPageLabel(const std::string& text) override {
    label_.setText(QString::fromStdString(text));
    label_.resize(label_.sizeHint().width(), PageLabelHeight);
  }
  void clearItems() override { list_.clearItems(); }
  void appendItem() override { list_.appendItem(); }
  // Captions the item appendItem added last; an empty list leaves it doing nothing.
  void setLastItemCaption(const std::string& caption) override {
    if (list_.count() > 0) {
      list_.item(list_.count() - 1)->setText(QString::fromStdString(caption));
    }
  }

 private:
  QLabel& label_;
  ItemListView& list_;
};

struct ViewStyleLook {
  ItemListView::ViewStyle style;
  QListView::ViewMode mode;
  QListView::Flow flow;
};
// Each style appears once; vsList lays items top to bottom and, with wrapping on, fills columns
// side by side.
constexpr std::array<ViewStyleLook, 3> ViewStyleLooks{{
    {ItemListView::ViewStyle::vsIcon, QListView::IconMode, QListView::LeftToRight},
    {ItemListView::ViewStyle::vsList, QListView::ListMode, QListView::TopToBottom},
    {ItemListView::ViewStyle::vsSmallIcon, QListView::ListMode, QListView::LeftToRight},
}};

// The "compact" dynamic property tells the tool-row buttons (true) apart from the top-bar ones
// (false).
QPushButton* buttonAt(QWidget* parent, const QString& caption, QPoint place, QSize size, bool compact) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(QRect(place, size));
  button->setFocusPolicy(Qt::NoFocus);  // the list keeps the arrow keys
  button->setProperty("compact", compact);
  return button;
}

}  // namespace

// ---------------------------------------------------------------------------
// Item list

ItemListView::ItemListView(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(SingleSelection);
  setEditTriggers(NoEditTriggers);
  setIconSize(QSize(16, 16));
  // The default style is applied here, since setViewStyle returns early for a style equal to
  // viewStyle_.
  applyViewStyle();
  // Every selection change is re-emitted per item as selectItem.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ItemListView::reportSelectionChange);
}

void ItemListView::selectPosition(int position) {
  if (position < 0) {
    selectionModel()->clearSelection();
    return;
  }
  // ClearAndSelect on a single index leaves that row as the only selected one without moving the
  // current index.
  selectionModel()->select(model()->index(position, 0), QItemSelectionModel::ClearAndSelect);
}

int ItemListView::selectedPosition() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  // Single selection leaves at most one selected index, so the first is the selection.
  return selected.isEmpty() ? -1 : selected.first().row();
}

void ItemListView::reportSelectionChange(const QItemSelection& selected, const QItemSelection& deselected) {
  for (const QModelIndex& index : deselected.indexes()) {
    // Deselected items go out before selected ones; item() gives null for a row no longer in the
    // list, which the window's handler skips.
    emit selectItem(item(index.row()), false);
  }
  for (const QModelIndex& index : selected.indexes()) {
    emit selectItem(item(index.row()), true);
  }
}

void ItemListView::setViewStyle(ViewStyle style) {
  if (style == viewStyle_) {
    return;
  }
  viewStyle_ = style;
  applyViewStyle();
}

void ItemListView::applyViewStyle() {
  for (const ViewStyleLook& look : ViewStyleLooks) {
    if (look.style == viewStyle_) {
      // The view mode resets flow, wrapping and movement, so it goes first.
      setViewMode(look.mode);
      // Wrapping, static movement and Adjust resizing make the items reflow each time the list is
      // resized.
      setFlow(look.flow);
      setWrapping(true);
      setMovement(Static);
      setResizeMode(Adjust);
    }
  }
}

void ItemListView::setImageList(ItemPictureList* pictures) {
  if (pictures_ != nullptr) {
    // Cuts every connection from the old image list to this list, so its changes no longer repaint
    // it.
    disconnect(pictures_, nullptr, this, nullptr);
  }
  pictures_ = pictures;
  if (pictures_ != nullptr) {
    // A change in the pictures repaints the viewport, where ItemListEntry looks the pictures up
    // again.
    connect(pictures_, &ItemPictureList::changed, this, [this] { viewport()->update(); });
  }
  // Repaints even with null, so items then draw without pictures.
  viewport()->update();
}

// An item without the role reads as 0, the not-played picture.
int ItemListView::imageIndex(const QListWidgetItem* item) { return item->data(ImageIndexRole).toInt(); }

void ItemListView::setImageIndex(QListWidgetItem* item, int index) { item->setData(ImageIndexRole, index); }

void ItemListView::clearItems() { clear(); }

QListWidgetItem* ItemListView::appendItem() {
  auto* item = new ItemListEntry();
  // The picture index is set before the item joins the list, so it is never drawn without one.
  setImageIndex(item, NotPlayedPicture);
  addItem(item);
  return item;
}

void ItemListView::useVerticalScrollBar(QScrollBar* bar) {
  // The list's own bar stays hidden but still tracks the range; the 12-pixel right margin keeps
  // items from drawing under the overlapping outside bar.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setViewportMargins(0, 0, ScrollBarOverlap, 0);
  QScrollBar* own = verticalScrollBar();
  connect(own, &QScrollBar::rangeChanged, bar, [bar, own](int minimum, int maximum) {
    bar->setRange(minimum, maximum);
    bar->setPageStep(own->pageStep());
    bar->setSingleStep(own->singleStep());
    // An empty range, such as 0 to 0, hides the outside bar.
    bar->setVisible(maximum > minimum);
  });
  // The two value links cannot loop, because setValue with the value a bar already holds emits no
  // valueChanged.
  connect(own, &QScrollBar::valueChanged, bar, &QScrollBar::setValue);
  connect(bar, &QScrollBar::valueChanged, own, &QScrollBar::setValue);
}

// ---------------------------------------------------------------------------
// Player window

TForm3::TForm3() {
  // Timer1Timer compares this caption with CharacterMode and PlayItem is handed it, so whatever
  // sets the caption decides how items play and whether auto-advance continues.
  setWindowTitle(QStringLiteral("播放"));
  // Single border without border icons until the layout takes the border away.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setGeometry(DesignGeometry);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  // Build order sets stacking: the tool row comes after the main area and so lies above its top
  // edge, where the two overlap.
  buildTopBar();
  buildMainArea();
  buildToolRow();
  // Not started here; FormHide and Timer1Timer stop it.
  Timer1 = new QTimer(this);
  Timer1->setInterval(AutoAdvanceInterval);
  // Created after the list, so the list goes before its pictures when the
  // window is destroyed.
  ImageList2 = new ItemPictureList(this);
  bsSkinListView1->setImageList(ImageList2);
  pageView_ = std::make_unique<PlayerPageView>(*bsSkinLabel1, *bsSkinListView1);
  // Connections come last, as connectHandlers reads every widget pointer built above.
  connectHandlers();
}

void TForm3::buildTopBar() {
  auto* topBar = new QFrame(this);
  topBar->setObjectName(QStringLiteral("playerTopBar"));
  // The bar starts 8 pixels left of the window and is 8 wider, so its right edge meets the
  // window's.
  topBar->setGeometry(-8, 0, DesignGeometry.width() + 8, 80);
  bsSkinPanel1 = topBar;
  Image2 = new PictureBox(topBar, PictureBox::Sizing::AutoSize);
  Image2->setGeometry(1, 18, 200, 60);
  Image3 = new PictureBox(topBar, PictureBox::Sizing::AutoSize);
  Image3->setGeometry(200, 17, 201, 64);
  // For the 790-wide design, close stands at 590 and settings at 670.
  const int closeLeft = DesignGeometry.width() - 200;
  bsSkinButton1 = buttonAt(topBar, QStringLiteral("关闭"), {closeLeft, ButtonTop}, BarButtonSize, false);
  bsSkinButton2 = buttonAt(topBar, QStringLiteral("设置"), {closeLeft + 80, ButtonTop}, BarButtonSize, false);
}

void TForm3::buildMainArea() {
  auto* mainArea = new QFrame(this);
  mainArea->setObjectName(QStringLiteral("playerMainArea"));
  // 10 pixels in on each side and from 100 down to 20 above the bottom: 770 x 415 at the design
  // size.
  mainArea->setGeometry(10, 100, DesignGeometry.width() - 20, DesignGeometry.height() - 120);
  bsSkinPanel2 = mainArea;

  bsSkinSplitter1 = new QSplitter(Qt::Horizontal, mainArea);
  bsSkinSplitter1->setHandleWidth(SplitterWidth);
  // Neither pane can be dragged down to nothing.
  bsSkinSplitter1->setChildrenCollapsible(false);
  bsSkinSplitter1->setGeometry(mainArea->rect());

  auto* listPanel = new ListPanel(bsSkinSplitter1);
  listPanel->setObjectName(QStringLiteral("playerListPanel"));
  bsSkinPanel3 = listPanel;
  bsSkinSplitter1->addWidget(listPanel);

  bsSkinListView1 = new ItemListView(listPanel);
  bsSkinListView1->setObjectName(QStringLiteral("playerItemList"));
  bsSkinScrollBar1 = new QScrollBar(Qt::Vertical, listPanel);
  // Placed before the panel has a size; ListPanel::resizeEvent later keeps its x and FormShow its
  // height.
  bsSkinScrollBar1->setGeometry(ListPanelWidth - ScrollBarOverlap, 0, ScrollBarWidth, mainArea->height());
  // Placeholder range and steps until the list's first rangeChanged copies the real ones; hidden
  // until there is something to scroll.
  bsSkinScrollBar1->setRange(0, 100);
  bsSkinScrollBar1->setPageStep(17);
  bsSkinScrollBar1->setSingleStep(1);
  bsSkinScrollBar1->hide();
  listPanel->hold(bsSkinListView1, bsSkinScrollBar1);
  // Comes after hold, so the panel already places the bar when the list starts driving it.
  bsSkinListView1->useVerticalScrollBar(bsSkinScrollBar1);

  // Until the layout docks it, the movie area stands at its own place.
  ShockwaveFlash1 = createMovieView(mainArea, playerMovieSettings());
  // The movie is still a child of the main area, not of the splitter: x 190 and 770 - 190 = 580
  // wide at the design size.
  ShockwaveFlash1->setGeometry(ListPanelWidth + SplitterWidth, 0, mainArea->width() - ListPanelWidth - SplitterWidth,
                               mainArea->height());
  // Only the list panel is in the splitter so far; the second value stands for the movie that
  // dockMovieArea adds.
  bsSkinSplitter1->setSizes({ListPanelWidth, 0});
}

void TForm3::buildToolRow() {
  // Created in this order so each stacks above the ones before it: "换图" lies
  // under "上一页 ".
  const int viewLeft = 10 + 15;
  // viewLeft is the main area's x 10 plus 15, so the view buttons stand at 25, 65, 105 and 145,
  // the same rule fitToScreen uses; "换图" spans 145 to 175, over "上一页 " at 144.
  bsSkinButton3 = buttonAt(this, QStringLiteral("图标"), {viewLeft, ToolRowTop}, ViewButtonSize, true);
  bsSkinButton4 = buttonAt(this, QStringLiteral("横列"), {viewLeft + 40, ToolRowTop}, ViewButtonSize, true);
  bsSkinButton5 = buttonAt(this, QStringLiteral("竖列"), {viewLeft + 80, ToolRowTop}, ViewButtonSize, true);
  bsSkinButton6 = buttonAt(this, QStringLiteral("换图"), {viewLeft + 120, ToolRowTop}, ViewButtonSize, true);
  bsSkinButton7 = buttonAt(this, QStringLiteral("上一页 "), {144, ToolRowTop}, PageButtonSize, true);
  bsSkinButton8 = buttonAt(this, QStringLiteral("下一页 "), {208, ToolRowTop}, PageButtonSize, true);
  bsSkinLabel1 = new QLabel(this);
  bsSkinLabel1->setObjectName(QStringLiteral("playerPageLabel"));
  // Zero wide until setPageLabel sizes it to its text.
  bsSkinLabel1->setGeometry(272, ToolRowTop, 0, PageLabelHeight);
}

void TForm3::connectHandlers() {
  const std::array<std::pair<QPushButton*, void (TForm3::*)()>, 8> buttons{{
      {bsSkinButton1, &TForm3::bsSkinButton1Click},
      {bsSkinButton2, &TForm3::bsSkinButton2Click},
      {bsSkinButton3, &TForm3::bsSkinButton3Click},
      {bsSkinButton4, &TForm3::bsSkinButton4Click},
      {bsSkinButton5, &TForm3::bsSkinButton5Click},
      {bsSkinButton6, &TForm3::bsSkinButton6Click},
      {bsSkinButton7, &TForm3::bsSkinButton7Click},
      {bsSkinButton8, &TForm3::bsSkinButton8Click},
  }};
  for (const auto& [button, handler] : buttons) {
    // The init-capture copies the member pointer into the lambda, since a structured binding
    // cannot be captured directly under C++17.
    connect(button, &QPushButton::clicked, this, guard([this, handler = handler] { (this->*handler)(); }));
  }
  connect(Image2, &PictureBox::mouseDown, this, guard([this] { Image2MouseDown(); }));
  connect(Image2, &PictureBox::clicked, this, guard([this] { Image2Click(); }));
  connect(Image2, &PictureBox::mouseUp, this, guard([this] { Image2MouseUp(); }));
  connect(Image3, &PictureBox::mouseDown, this, guard([this] { Image3MouseDown(); }));
  connect(Image3, &PictureBox::clicked, this, guard([this] { Image3Click(); }));
  connect(Image3, &PictureBox::mouseUp, this, guard([this] { Image3MouseUp(); }));
  // Each item's change is its own event: a failed playback of one does not
  // keep the other from being reported.
  connect(bsSkinListView1, &ItemListView::selectItem, this, [this](QListWidgetItem* item, bool selected) {
    guarded([&] { bsSkinListView1SelectItem(item, selected); });
  });
  connect(Timer1, &QTimer::timeout, this, guard([this] { Timer1Timer(); }));
}

CataloguePageView& TForm3::pageView() { return *pageView_; }

void TForm3::FormCreate() {
  const QSize screen = screenSize();
  dockMovieArea();
  // screenSize is read once and used both here and by fitToScreen: close goes 200 pixels left of
  // the screen's right edge and settings 80 to the right of close.
  bsSkinButton1->move(screen.width() - 200, bsSkinButton1->y());
  bsSkinButton2->move(bsSkinButton1->x() + 80, bsSkinButton2->y());
  // A picture that cannot be loaded ends the layout here: the window keeps
  // its design size, border and places.
  loadTopBarPictures();
  fitToScreen(screen);
}

void TForm3::dockMovieArea() {
  // The movie becomes the splitter's second pane; only it stretches, so the list panel keeps its
  // width as the splitter grows.
  bsSkinSplitter1->addWidget(ShockwaveFlash1);
  bsSkinSplitter1->setStretchFactor(0, 0);
  bsSkinSplitter1->setStretchFactor(1, 1);
  // At the design size: 770 - 180 - 10 = 580 for the movie.
  bsSkinSplitter1->setSizes({bsSkinPanel3->width(), bsSkinSplitter1->width() - bsSkinPanel3->width() - SplitterWidth});
}

void TForm3::loadTopBarPictures() {
  Image2->loadFromFile(appState.AppDir + "database\\p\\shangyige.bmp");
  Image3->loadFromFile(appState.AppDir + "database\\p\\Next.bmp");
}

void TForm3::fitToScreen(QSize screen) {
  // Maximised by design, so the window stands at the screen's origin.
  setGeometry(0, 0, screen.width(), screen.height());
  // For a 1024 x 768 screen: main area 1004 x 648 at (10, 100), list 180 and movie 1004 - 180 - 10
  // = 814.
  setWindowFlag(Qt::FramelessWindowHint);
  bsSkinPanel1->resize(screen.width(), bsSkinPanel1->height());
  bsSkinPanel2->setGeometry(10, 100, screen.width() - 20, screen.height() - 120);
  bsSkinSplitter1->setGeometry(bsSkinPanel2->rect());
  bsSkinSplitter1->setSizes({ListPanelWidth, bsSkinSplitter1->width() - ListPanelWidth - SplitterWidth});
  // The view buttons follow the main area's left edge, 15 in and 40 apart; the page buttons and
  // the label keep their design places.
  bsSkinButton3->move(bsSkinPanel2->x() + 15, ToolRowTop);
  bsSkinButton4->move(bsSkinButton3->x() + 40, bsSkinButton3->y());
  bsSkinButton5->move(bsSkinButton3->x() + 80, bsSkinButton3->y());
  bsSkinButton6->move(bsSkinButton3->x() + 120, bsSkinButton3->y());
}

void TForm3::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Restoring a minimised window is no new show.
  if (!event->spontaneous()) {
    guarded([this] { FormShow(); });
  }
}

// Only a hide by the program, not by minimising, runs FormHide.
void TForm3::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (!event->spontaneous()) {
    guarded([this] { FormHide(); });
  }
}

void TForm3::FormShow() {
  if (!appState.PlayerShownOnce) {
    // The movie area's place in the main area, taken as a screen point as it
    // stands: with the window at the origin it lands inside the movie area.
    const QPoint movieArea = ShockwaveFlash1->mapTo(bsSkinPanel2, QPoint(0, 0));
    moveAndClickAt(movieArea + FirstShowClickOffset);
    appState.PlayerShownOnce = true;
  }
  // On every show the outside scroll bar is given the list's current height.
  bsSkinScrollBar1->resize(bsSkinScrollBar1->width(), bsSkinListView1->height());
}

void TForm3::FormHide() {
  // Stops auto-advance, resets the settings window's button caption when that window exists, and
  // replaces the item's movie with Quorrin.swf, passing ApplicationTitle as the Explain value.
  Timer1->stop();
  if (Form4 != nullptr) {
    Form4->bsSkinButton1->setText(QStringLiteral("开 启  "));
  }
  ShockwaveFlash1->Movie(appState.AppDir + "database/W/Quorrin.swf?Explain=" + ApplicationTitle);
}

void TForm3::bsSkinListView1SelectItem(QListWidgetItem* item, bool selected) {
  // Only gaining the selection plays; a lost selection or a row already gone is ignored.
  if (!selected || item == nullptr) {
    return;
  }
  // Marked before playback, so the item shows the played picture even when PlayItem throws.
  ItemListView::setImageIndex(item, PlayedPicture);
  PlayItem(bsSkinListView1->row(item));
}

void TForm3::Image2Click() {
  const int selected = bsSkinListView1->selectedPosition();
  // At the first item (0) or with nothing selected (-1) nothing happens.
  if (selected > 0) {
    bsSkinListView1->selectPosition(selected - 1);
  }
}

void TForm3::Image3Click() { selectNextItem(); }

void TForm3::selectNextItem() {
  // With nothing selected (-1) the next item is the first.
  const int next = bsSkinListView1->selectedPosition() + 1;
  // At the last item, or in an empty list, nothing happens.
  if (next < bsSkinListView1->count()) {
    bsSkinListView1->selectPosition(next);
  }
}

// Release moves back by exactly the offset press moved, so each down-up pair returns the picture
// to its place.
void TForm3::pressPicture(PictureBox* picture) { picture->move(picture->pos() + PressOffset); }

void TForm3::releasePicture(PictureBox* picture) { picture->move(picture->pos() - PressOffset); }

void TForm3::Image2MouseDown() { pressPicture(Image2); }

void TForm3::Image2MouseUp() { releasePicture(Image2); }

void TForm3::Image3MouseDown() { pressPicture(Image3); }

void TForm3::Image3MouseUp() { releasePicture(Image3); }

void TForm3::bsSkinButton1Click() {
  // The item's movie is stopped and en.swf loaded before closing; close() then hides the window,
  // which runs FormHide and loads its own movie.
  ShockwaveFlash1->Stop();
  ShockwaveFlash1->Movie("en.swf");
  close();
}

void TForm3::bsSkinButton2Click() {
  if (Form4 != nullptr) {
    Form4->show();
    // Brings the settings window in front of the player.
    Form4->raise();
  }
}

// Pressing the button of the style the list already has changes nothing.
void TForm3::bsSkinButton3Click() { bsSkinListView1->setViewStyle(ItemListView::ViewStyle::vsIcon); }

void TForm3::bsSkinButton4Click() { bsSkinListView1->setViewStyle(ItemListView::ViewStyle::vsList); }

void TForm3::bsSkinButton5Click() { bsSkinListView1->setViewStyle(ItemListView::ViewStyle::vsSmallIcon); }

// Moves the first picture to the last place; items hold only indices, so with the two pictures
// every played and not-played item swaps look once the list repaints.
void TForm3::bsSkinButton6Click() { ImageList2->move(0, ImageList2->count() - 1); }

void TForm3::bsSkinButton7Click() {
  // Pages count from 1; the page number changes first and LoadCataloguePage then rewrites the
  // label and the list through pageView.
  if (appState.CurrentPage > 1) {
    appState.CurrentPage = appState.CurrentPage - 1;
    LoadCataloguePage(appState.CatalogueFile, appState.CurrentPage);
  }
}

void TForm3::bsSkinButton8Click() {
  // On page PageCount the button does nothing.
  if (appState.CurrentPage < appState.PageCount) {
    appState.CurrentPage = appState.CurrentPage + 1;
    LoadCataloguePage(appState.CatalogueFile, appState.CurrentPage);
  }
}

void TForm3::Timer1Timer() {
  // When the caption is not CharacterMode the timer stops and stays stopped; while the movie still
  // plays the tick waits; otherwise the next item is selected, which plays it. At the last item
  // ticks keep coming and select nothing.
  if (windowTitle() != QString::fromUtf8(CharacterMode.data(), static_cast<qsizetype>(CharacterMode.size()))) {
    Timer1->stop();
    return;
  }
  if (ShockwaveFlash1->Playing()) {
    return;
  }
  selectNextItem();
}
