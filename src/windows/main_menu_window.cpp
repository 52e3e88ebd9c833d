/*
 * Builds the main menu window and lays it out for the screen. The constructor fixes a 790 x 535
 * window, creates every tile at its design place and connects clicks and press effects; FormCreate
 * then reads the settings, writes the last-learned label and runs layOutForScreen, which resizes
 * the window to the screen and moves and loads each picture in turn. Content tiles fill Form3
 * through appState and LoadCataloguePage and show it. Closing runs the close steps, then quits the
 * application.
 */
#include "windows/main_menu_window.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <array>
#include <string>

#include "app/app_state.h"
#include "app/data_paths.h"
#include "app/handler_guard.h"
#include "app/screen.h"
#include "app/window_set.h"
#include "lessons/item_playback.h"
#include "lessons/player_window.h"
#include "lessons/program_lessons.h"
#include "movie/movie_view.h"
#include "windows/menu_layout.h"
#include "windows/picture_box.h"
#include "windows/settings_window.h"

namespace {

const QColor MenuBackground(255, 251, 235);

// A framed panel that always encloses its children, wherever they are moved
// or however they grow.
class EnclosingPanel final : public QFrame {
 public:
  explicit EnclosingPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setLineWidth(1);
  }

  // Takes the largest right and bottom edge over the direct children, where geometry().right() is
  // inclusive and needs the + 1, then adds one frame width; with no children the panel shrinks to
  // the frame width.
  void fitToChildren() {
    int right = 0;
    int bottom = 0;
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      right = std::max(right, child->geometry().right() + 1);
      bottom = std::max(bottom, child->geometry().bottom() + 1);
    }
    resize(right + frameWidth(), bottom + frameWidth());
  }

 protected:
  // Installs itself as event filter on each widget child as it is added, so that child's moves and
  // resizes reach eventFilter and refit the panel.
  void childEvent(QChildEvent* event) override {
    QFrame::childEvent(event);
    if (event->added() && event->child()->isWidgetType()) {
      event->child()->installEventFilter(this);
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
      fitToChildren();
    }
    return QFrame::eventFilter(watched, event);
  }
};

// The settings tile's picture is part of the window, not of the data folder.
QImage settingsTilePicture() {
  // 70 x 30 is the size SettingsTilePress's up step returns the tile to.
  QImage picture(70, 30, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setPixelSize(20);
  font.setBold(true);
  // Hard edges: an anti-aliased rim would not match the white key colour and
  // would show as a pale fringe.
  font.setStyleStrategy(QFont::NoAntialias);
  painter.setFont(font);
  painter.setPen(QColor(0, 128, 0));
  painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("设置"));
  return picture;
}

// handCursor changes only the cursor; whether a box reacts to clicks is decided by the connections
// made for it.
PictureBox* pictureAt(QWidget* parent, PictureBox::Sizing sizing, const QRect& place, bool handCursor) {
  auto* box = new PictureBox(parent, sizing);
  box->setGeometry(place);
  if (handCursor) {
    box->setCursor(Qt::PointingHandCursor);
  }
  return box;
}

// An unknown caption gives an empty file name, which the callers pass to LoadCataloguePage
// unchanged.
std::string catalogueFileOf(std::string_view mode) {
  const auto found = std::ranges::find(ContentModes, mode, &ContentMode::caption);
  return found == ContentModes.end() ? std::string() : std::string(found->catalogueFile);
}

QString qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The 0 x 0 geometry keeps the movie host out of sight and out of the tile layout.
TForm1::TForm1() : ShockwaveFlash1(createMovieView(this, musicMovieSettings())) {
  setWindowTitle(ApplicationTitle);
  // With no maximise hint and setFixedSize, the window cannot be resized by hand.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  QPalette background = palette();
  background.setColor(QPalette::Window, MenuBackground);
  setPalette(background);
  setAutoFillBackground(true);
  move(0, 0);
  setFixedSize(790, 535);
  ShockwaveFlash1->setGeometry(0, 0, 0, 0);
  createControls();
  connectTiles();
  connectWebLinks();
}

// Design places in the 790 x 535 client area; they stay wherever the layout
// does not get to run.
void TForm1::createControls() {
  using enum PictureBox::Sizing;
  // Image14 is the one tile whose picture is drawn in code instead of loaded from a file.
  Image14 = pictureAt(this, AutoSize, {169, 24, 70, 30}, false);
  Image14->setPicture(settingsTilePicture());
  Image2 = pictureAt(this, Fixed, {239, 16, 120, 43}, true);
  Image3 = pictureAt(this, Fixed, {359, 16, 120, 43}, true);
  Image4 = pictureAt(this, Fixed, {479, 16, 120, 43}, true);
  Image5 = pictureAt(this, Fixed, {10, 60, 400, 100}, false);
  Image7 = pictureAt(this, Fixed, {599, 0, 163, 282}, false);

  bsSkinLabel1 = new QLabel(QString::fromUtf8(LastLearnedDesignText), this);
  bsSkinLabel1->setGeometry(629, 112, 161, 25);
  bsSkinLabel1->setFrameShape(QFrame::Box);
  bsSkinLabel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  Image8 = pictureAt(this, AutoSize, {10, 160, 100, 60}, true);
  Image9 = pictureAt(this, Fixed, {120, 160, 100, 60}, true);
  Image10 = pictureAt(this, Fixed, {230, 160, 100, 60}, true);
  Image11 = pictureAt(this, Fixed, {10, 220, 100, 60}, true);
  // Hidden right after creation, yet the layout still places it, and the second row's other tiles
  // and the classics panel are placed from its position and size.
  Image11->hide();
  Image12 = pictureAt(this, Fixed, {120, 220, 100, 60}, true);
  Image13 = pictureAt(this, Fixed, {230, 220, 100, 60}, true);

  // bsSkinPanel1 holds only a QFrame pointer; the local keeps the EnclosingPanel type so
  // fitToChildren can be called.
  auto* panel = new EnclosingPanel(this);
  bsSkinPanel1 = panel;
  bsSkinPanel1->setAccessibleName(QStringLiteral("国学"));
  bsSkinPanel1->move(10, 282);
  // Children are placed in panel coordinates; the classics picture starts one pixel in, inside the
  // 1-pixel frame.
  Image15 = pictureAt(panel, AutoSize, {QPoint(1, 1), ClassicsPictureSize}, false);
  Image16 = pictureAt(panel, Stretched, {QPoint(222, 89), ClassicsTileSize}, true);
  Image17 = pictureAt(panel, Fixed, {QPoint(373, 89), ClassicsTileSize}, true);
  Image18 = pictureAt(panel, Stretched, {QPoint(524, 89), ClassicsTileSize}, true);
  // Sized once here; from then on the child event filter refits it whenever a child moves or
  // resizes.
  panel->fitToChildren();

  Image6 = pictureAt(this, Stretched, {686, 435, 100, 100}, true);
}

void TForm1::connectTiles() {
  struct Tile {
    // Member pointers let one table name each box and its handler; both are resolved against this
    // in the loop.
    PictureBox* TForm1::*box;
    void (TForm1::*click)();
    const PressEffect* press;  // none on the classics tiles
  };
  const std::array<Tile, 10> tiles{{
      {&TForm1::Image8, &TForm1::Image8Click, &ContentTilePress},
      {&TForm1::Image9, &TForm1::Image9Click, &ContentTilePress},
      {&TForm1::Image10, &TForm1::Image10Click, &ContentTilePress},
      {&TForm1::Image11, &TForm1::Image11Click, &ContentTilePress},
      {&TForm1::Image12, &TForm1::Image12Click, &ContentTilePress},
      {&TForm1::Image13, &TForm1::Image13Click, &ContentTilePress},
      {&TForm1::Image16, &TForm1::Image16Click, nullptr},
      {&TForm1::Image17, &TForm1::Image17Click, nullptr},
      {&TForm1::Image18, &TForm1::Image18Click, nullptr},
      {&TForm1::Image14, &TForm1::Image14Click, &SettingsTilePress},
  }};
  for (const Tile& tile : tiles) {
    PictureBox* box = this->*tile.box;
    // The handler's member pointer is captured by value, because the table goes away when
    // connectTiles returns.
    connect(box, &PictureBox::clicked, this, guard([this, click = tile.click] { (this->*click)(); }));
    if (tile.press) {
      const PressEffect effect = *tile.press;
      connect(box, &PictureBox::mouseDown, this, guard([box, effect] { applyPress(*box, effect.down); }));
      connect(box, &PictureBox::mouseUp, this, guard([box, effect] { applyPress(*box, effect.up); }));
    }
  }
}

// Size first, then a relative move. A content tile pressed becomes 90 x 54 and shifts 5 right and
// 1 down; released, it is 100 x 60 again and shifts back, ending where it started.
void TForm1::applyPress(PictureBox& tile, const PressStep& step) {
  tile.setWidth(step.width);
  tile.setHeight(step.height);
  tile.setLeft(tile.x() + step.dx);
  tile.setTop(tile.y() + step.dy);
}

// AppDir is set first because layOutForScreen builds every picture path from it, and the label is
// written only after the settings read.
void TForm1::FormCreate() {
  appState.AppDir = executableFolder();
  appState.PlayerShownOnce = false;
  readSettingsFile();
  showLastLearned();
  layOutForScreen();
}

void TForm1::showLastLearned() {
  // The text is always set first, then replaced when LastLearned is empty, so an empty value never
  // shows the bare prefix.
  bsSkinLabel1->setText(QString::fromStdString("上一次学习到:" + appState.LastLearned + "   "));
  if (appState.LastLearned.empty()) {
    bsSkinLabel1->setText(QStringLiteral("开始学习神奇汉字."));
  }
}

// A picture that cannot be loaded ends the layout at its step; what is not
// placed by then keeps its design place.
void TForm1::layOutForScreen() {
  const QSize screen = screenSize();
  const std::string pictures = appState.AppDir + "database\\p\\";

  // From here on the window has the whole screen's size instead of its 790 x 535 design size.
  setFixedSize(screen);
  const MenuFrame frame = menuFrame(screen.width());

  Image2->loadFromFile(pictures + "2.bmp");
  Image3->loadFromFile(pictures + "3.bmp");
  Image4->loadFromFile(pictures + "4.bmp");

  // The top row is laid right to left from frame.rightEdge with no gaps: on a 1366-wide screen
  // rightEdge is 1230, and widths 120, 120, 120 and 70 give lefts 1110, 990, 870 and 800.
  const auto topRow = leftwardsFrom<4>(frame.rightEdge,
                                       {Image4->width(), Image3->width(), Image2->width(), Image14->width()});
  Image4->setLeft(topRow[0]);
  Image3->setLeft(topRow[1]);
  Image2->setLeft(topRow[2]);
  Image14->setLeft(topRow[3]);

  Image5->setLeft(frame.margin);
  Image5->setTop(LogoTop);
  Image5->loadFromFile(pictures + "flogo.bmp");

  Image6->setHeight(FooterDesignSize.height());
  Image6->setWidth(FooterDesignSize.width());
  const QRect footer = footerPlace(screen, frame.rightEdge);
  Image6->setHeight(footer.height());
  Image6->setWidth(footer.width());
  Image6->setLeft(footer.left());
  Image6->setTop(footer.top());
  Image6->loadFromFile(pictures + "foot.bmp");

  // The help picture is placed from the logo's top, so it has to follow Image5's move. The label
  // then follows the help picture: for a 282-high picture it lands 30 right of its left and 112
  // below its top.
  const QRect help = helpPicturePlace(frame.rightEdge, Image5->y());
  Image7->setHeight(help.height());
  Image7->setWidth(help.width());
  Image7->setLeft(help.left());
  Image7->setTop(help.top());
  bsSkinLabel1->move(lastLearnedLabelPlace(Image7->geometry()));
  Image7->loadFromFile(pictures + "help.bmp");

  for (PictureBox* tile : {Image8, Image9, Image10}) {
    tile->setTop(Image5->y() + FirstTileRowBelowLogo);
  }
  Image8->setLeft(frame.margin);
  // Each left adds the width of the tile being placed plus TileGap: with 100-wide tiles and margin
  // 136, the lefts are 136, 246 and 356.
  Image9->setLeft(nextLeft(Image8->x(), Image9->width()));
  Image10->setLeft(nextLeft(Image9->x(), Image10->width()));

  for (PictureBox* tile : {Image11, Image12, Image13}) {
    tile->setTop(Image8->y() + SecondTileRowBelowFirst);
  }
  Image11->setLeft(frame.margin);
  Image12->setLeft(nextLeft(Image11->x(), Image12->width()));
  Image13->setLeft(nextLeft(Image12->x(), Image13->width()));

  // Files are numbered by position, m1.bmp for Image8 up to m6.bmp for Image13, hidden Image11
  // included.
  const std::array<PictureBox*, 6> contentTiles{Image8, Image9, Image10, Image11, Image12, Image13};
  for (std::size_t i = 0; i < contentTiles.size(); ++i) {
    contentTiles[i]->loadFromFile(pictures + "m" + std::to_string(i + 1) + ".bmp");
  }

  // Measured from Image11, which though hidden still holds the second row's top and height; on a
  // 900-high screen the panel starts 112 below that row's bottom.
  bsSkinPanel1->move(frame.margin, classicsPanelTop(screen.height(), Image11->y(), Image11->height()));

  Image15->loadFromFile(pictures + "guoxue.bmp");
  Image16->loadFromFile(pictures + "t1.bmp");
  Image17->loadFromFile(pictures + "t2.bmp");
  Image18->loadFromFile(pictures + "t3.bmp");

  // Sizes are set after the loads, so the classics boxes end at their design sizes. With Image15
  // at x 1 and 211 wide, Image16 goes to 222, Image17 to 373 and Image18 to 524.
  Image15->setWidth(ClassicsPictureSize.width());
  Image15->setHeight(ClassicsPictureSize.height());
  PictureBox* neighbour = Image15;
  for (PictureBox* tile : {Image16, Image17, Image18}) {
    tile->setWidth(ClassicsTileSize.width());
    tile->setHeight(ClassicsTileSize.height());
    tile->setLeft(nextLeft(neighbour->x(), neighbour->width()));
    neighbour = tile;
  }
}

void TForm1::showPlayer() {
  Form3->show();
  Form3->raise();
  Form3->activateWindow();
}

// Characters open on the remembered item. The caption is set before the
// load, so a catalogue that fails to load leaves "识字" in it and the next
// click only shows the empty player.
void TForm1::Image8Click() {
  // Clicking the tile of the mode already open only brings the player forward; the catalogue is
  // not loaded again.
  if (Form3->windowTitle() == qt(CharacterMode)) {
    showPlayer();
    return;
  }
  Form3->pageView().clearItems();
  Form3->setWindowTitle(qt(CharacterMode));
  appState.CatalogueFile = catalogueFileOf(CharacterMode);
  appState.CurrentPage = 1;
  LoadCataloguePage(appState.CatalogueFile, 1);
  // A remembered row that this page does not have selects nothing.
  if (appState.LastIndex >= 0 && appState.LastIndex < Form3->bsSkinListView1->count()) {
    Form3->bsSkinListView1->selectPosition(appState.LastIndex);
  }
  showPlayer();
}

// The caption follows the load here, so after a failed load it still names
// the previous mode and the next click on the tile tries again.
void TForm1::openContentMode(std::string_view mode) {
  if (Form3->windowTitle() == qt(mode)) {
    showPlayer();
    return;
  }
  Form3->pageView().clearItems();
  appState.CatalogueFile = catalogueFileOf(mode);
  appState.CurrentPage = 1;
  LoadCataloguePage(appState.CatalogueFile, 1);
  Form3->setWindowTitle(qt(mode));
  // Unlike characters, these modes start playing item 0 as soon as the first page is loaded.
  PlayItem(0);
  showPlayer();
}

void TForm1::Image9Click() { openContentMode("拼音"); }
void TForm1::Image10Click() { openContentMode("古诗"); }
void TForm1::Image11Click() { openContentMode("游戏"); }
void TForm1::Image12Click() { openContentMode("儿歌"); }
void TForm1::Image13Click() { openContentMode("故事"); }
void TForm1::Image16Click() { openContentMode("三字经"); }
void TForm1::Image17Click() { openContentMode("弟子规"); }
void TForm1::Image18Click() { openContentMode("百家姓"); }

void TForm1::Image14Click() {
  Form4->show();
  Form4->raise();
  Form4->activateWindow();
}

// canClose stays true unless FormCloseQuery returns false, and FormClose runs only when the close
// goes on. quit() then ends the event loop, so other open windows do not keep the program running.
void TForm1::closeEvent(QCloseEvent* event) {
  bool canClose = true;
  guarded([&] { canClose = FormCloseQuery(); });
  if (!canClose) {
    event->ignore();
    return;
  }
  guarded([&] { FormClose(); });
  event->accept();
  QCoreApplication::quit();
}
