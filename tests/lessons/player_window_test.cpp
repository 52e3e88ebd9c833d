/*
 * Tests TForm3, the lesson player window, through ProgramFixture, which starts the program with a
 * recording movie area and a recording dialog sink. openRhymes writes a catalogue whose movies are
 * not in the data folder, so every play sends OnlineBase + "m/<i>.swf". played() reads the
 * catalogue indexes back out of the recorded Movie commands. The tests cover placement for several
 * screen sizes and a picture that fails to load. They also cover selecting and marking items, the
 * previous and next pictures, the auto-advance timer, page turns, the list's looks, and showing
 * and hiding the window. Form3, Form4, appState and the movie recorder are shared between the
 * fixture and the window under test.
 */
#include "lessons/player_window.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lessons/item_pictures.h"
#include "lessons/item_playback.h"
#include "lessons/program_lessons.h"
#include "support/program_fixture.h"
#include "windows/picture_box.h"

namespace {

// The size the picture boxes take on once their bitmaps load; the layout checks use it.
const QSize PictureSize(40, 30);

// A two-colour bitmap, so the transparent colour (bottom-left) leaves the
// rest of it drawn.
void writeBitmap(const TempFolder& data, const std::string& relative) {
  // QImage::save does not create folders.
  std::filesystem::create_directories((data / relative).parent_path());
  QImage image(PictureSize, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  image.setPixelColor(0, PictureSize.height() - 1, Qt::white);
  // ASSERT in a void helper ends only the helper; the failure is still recorded.
  ASSERT_TRUE(image.save(QString::fromStdString((data / relative).string()), "BMP"));
}

// Entry i has the title "字<i>" and the movie "m\<i>.swf", which is not in the
// data folder, so playing it hands the control OnlineBase + "m/<i>.swf".
void writeCatalogue(const TempFolder& data, const std::string& file, int entries) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<list>\n";
  for (int i = 0; i < entries; ++i) {
    const std::string n = std::to_string(i);
    xml += "  <item><title>字" + n + "</title><url>m\\" + n + ".swf</url></item>\n";
  }
  data.write("database/w/" + file, xml + "</list>\n");
}

// Matches any part of any text, since the error boxes carry more than the file name.
bool mentions(const std::vector<std::string>& texts, const std::string& part) {
  return std::ranges::any_of(texts, [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

// Its top-left pixel in a 16x16 rendering is enough to tell the two item looks apart.
QColor iconColour(const QListWidgetItem* item) { return item->icon().pixmap(16, 16).toImage().pixelColor(0, 0); }

class PlayerWindow : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    writeBitmap(data, "database/p/shangyige.bmp");
    writeBitmap(data, "database/p/Next.bmp");
  }

  // Starts the program and opens the nursery rhymes with `entries` items, as
  // the main menu does (without selecting anything).
  void openRhymes(int entries, QSize screen = QSize(1024, 768)) {
    writeCatalogue(data, "e.xml", entries);
    startProgram(screen);
    // The caption picks the playback mode; 儿歌 plays urls and leaves auto-advance idle.
    Form3->setWindowTitle(QStringLiteral("儿歌"));
    appState.CatalogueFile = "e.xml";
    appState.CurrentPage = 1;
    LoadCataloguePage(appState.CatalogueFile, appState.CurrentPage);
    // Drops the dialogs shown during start-up, so later checks see only the test's own.
    dialogs.shown.clear();
  }

  static void showPlayer() {
    Form3->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form3));
    QApplication::processEvents();
    QApplication::processEvents();
  }

  static ItemListView& list() { return *Form3->bsSkinListView1; }

  // The catalogue indexes handed to the movie area, in order.
  static std::vector<int> played() {
    std::vector<int> indexes;
    // The backslash in "m\<i>.swf" comes out as a slash. stoi stops at ".swf", so "m/12.swf" gives
    // 12.
    const std::string prefix = OnlineBase() + "m/";
    for (const auto& call : playerMovie().commands()) {
      if (call.operation == "Movie" && call.argument.starts_with(prefix)) {
        indexes.push_back(std::stoi(call.argument.substr(prefix.size())));
      }
    }
    return indexes;
  }

  // A left click at a point of the player window, through the window system
  // as a real click arrives.
  static void clickWindowAt(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(Form3->windowHandle(), button, {}, point);
  }

  static void clickItem(int position) {
    // Only meaningful once the list is shown and laid out.
    const QRect rect = list().visualItemRect(list().item(position));
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, rect.center());
  }
};

// ---------------------------------------------------------------------------
// Layout

class PlayerLayout : public PlayerWindow, public testing::WithParamInterface<QSize> {};

TEST_P(PlayerLayout, FillsTheScreenWithEveryControlInItsPlace) {
  const QSize screen = GetParam();
  const int w = screen.width();
  const int h = screen.height();
  openRhymes(3, screen);

  EXPECT_TRUE(playerMovie().calls.empty()) << "taking the border away is no hide";
  EXPECT_EQ(Form3->geometry(), QRect(0, 0, w, h));
  EXPECT_TRUE(Form3->windowFlags().testFlag(Qt::FramelessWindowHint));
  // The top bar starts 8 px left of the window. The two buttons keep to the right edge: at width
  // 1024 they sit at x 824 and 904.
  EXPECT_EQ(Form3->bsSkinPanel1->geometry(), QRect(-8, 0, w, 80));
  EXPECT_EQ(Form3->Image2->geometry(), QRect(QPoint(1, 18), PictureSize));
  EXPECT_EQ(Form3->Image3->geometry(), QRect(QPoint(200, 17), PictureSize));
  EXPECT_EQ(Form3->bsSkinButton1->geometry(), QRect(w - 200, 24, 75, 25));
  EXPECT_EQ(Form3->bsSkinButton2->geometry(), QRect(w - 120, 24, 75, 25));
  // A 10 px margin on each side, 100 px from the top and 20 from the bottom. At 1024x768 that
  // gives 1004x648.
  EXPECT_EQ(Form3->bsSkinPanel2->geometry(), QRect(10, 100, w - 20, h - 120));
  const std::vector<std::pair<QPushButton*, QRect>> toolRow{
      {Form3->bsSkinButton3, {25, 80, 30, 25}},  {Form3->bsSkinButton4, {65, 80, 30, 25}},
      {Form3->bsSkinButton5, {105, 80, 30, 25}}, {Form3->bsSkinButton6, {145, 80, 30, 25}},
      {Form3->bsSkinButton7, {144, 80, 57, 25}}, {Form3->bsSkinButton8, {208, 80, 57, 25}},
  };
  for (const auto& [button, place] : toolRow) {
    EXPECT_EQ(button->geometry(), place) << button->text().toStdString();
  }
  EXPECT_EQ(Form3->bsSkinLabel1->pos(), QPoint(272, 80));
  EXPECT_EQ(Form3->bsSkinLabel1->height(), 25);

  showPlayer();
  // The list takes 180 px, the splitter handle 10, and the movie the rest of the panel. At width
  // 1024 the movie is 1024 - 20 - 190 = 814 px wide.
  EXPECT_EQ(Form3->bsSkinPanel3->geometry(), QRect(0, 0, 180, h - 120));
  EXPECT_EQ(Form3->bsSkinSplitter1->handle(1)->geometry(), QRect(180, 0, 10, h - 120));
  EXPECT_EQ(Form3->ShockwaveFlash1->geometry(), QRect(190, 0, w - 20 - 190, h - 120));
  EXPECT_EQ(list().geometry(), QRect(0, 0, 180, h - 120));
  // The scroll bar, 19 px wide from x 168, covers the list's last 12 px.
  EXPECT_EQ(Form3->bsSkinScrollBar1->geometry(), QRect(168, 0, 19, h - 120));
  // "换图" lies under "上一页 ", which covers it.
  EXPECT_EQ(Form3->childAt(150, 90), Form3->bsSkinButton7);
  // x 5 lies left of the first tool button at x 25.
  EXPECT_EQ(Form3->grab().toImage().pixelColor(5, 90), QColor(Qt::white));
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayerLayout,
                         testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1366, 768), QSize(1280, 1024)),
                         [](const auto& row) {
                           return std::to_string(row.param.width()) + "x" + std::to_string(row.param.height());
                         });

struct BrokenPicture {
  const char* name;
  const char* file;
  const char* content;  // nullptr: the file is missing
  const char* error;    // part of the error box's text
  // Whether Image2 got its bitmap before the failure. shangyige.bmp is read before Next.bmp, so
  // only a broken Next leaves Image2 loaded.
  bool previousLoaded;
};

class PlayerLayoutWithBrokenPicture : public PlayerWindow, public testing::WithParamInterface<BrokenPicture> {};

TEST_P(PlayerLayoutWithBrokenPicture, StopsTheLayoutAtThePictureAndReportsIt) {
  const BrokenPicture& row = GetParam();
  // Removes the file, then writes it again only for rows that give content.
  std::filesystem::remove(data / (std::string("database/p/") + row.file));
  if (row.content != nullptr) {
    data.write(std::string("database/p/") + row.file, row.content);
  }
  startProgram(QSize(1280, 1024));

  EXPECT_TRUE(mentions(dialogs.errors(), row.error)) << testing::PrintToString(dialogs.errors());
  // The buttons of the top bar were placed before the pictures were loaded.
  EXPECT_EQ(Form3->bsSkinButton1->x(), 1280 - 200);
  EXPECT_EQ(Form3->bsSkinButton2->x(), 1280 - 120);
  EXPECT_EQ(Form3->Image2->size() == PictureSize, row.previousLoaded);
  // The window keeps its designed 790x535 and its frame, because the step that fills the screen
  // comes after the pictures. The panel is derived from that size: 790 - 20 by 535 - 120.
  EXPECT_EQ(Form3->size(), QSize(790, 535));
  EXPECT_FALSE(Form3->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(Form3->bsSkinPanel2->geometry(), QRect(10, 100, 770, 415));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PlayerLayoutWithBrokenPicture,
    testing::Values(BrokenPicture{"MissingPrevious", "shangyige.bmp", nullptr, "shangyige.bmp", false},
                    BrokenPicture{"UnreadableNext", "Next.bmp", "not a bitmap", "Bitmap image is not valid", true}),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------
// Selection

TEST_F(PlayerWindow, MouseAndKeysSelectMarkAndPlayOnlyOnAChange) {
  openRhymes(5);
  showPlayer();
  struct Step {
    const char* name;
    std::function<void()> act;
    int selected;
    std::vector<int> played;
  };
  // Clicking the selected item again neither plays nor changes anything. Keys select and play just
  // as clicks do. Coming back to item 1 plays it again, because the selection changed.
  const std::vector<Step> steps{
      {"click an item", [] { clickItem(1); }, 1, {1}},
      {"click it again", [] { clickItem(1); }, 1, {1}},
      {"End key", [] { QTest::keyClick(&list(), Qt::Key_End); }, 4, {1, 4}},
      {"Home key", [] { QTest::keyClick(&list(), Qt::Key_Home); }, 0, {1, 4, 0}},
      {"click a played item", [] { clickItem(1); }, 1, {1, 4, 0, 1}},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(list().selectedPosition(), step.selected) << step.name;
    EXPECT_EQ(played(), step.played) << step.name;
  }
  // Items 0, 1 and 4 were played and carry image index 1; the rest stay at 0.
  const std::vector<int> marks{1, 1, 0, 0, 1};
  for (int i = 0; i < list().count(); ++i) {
    EXPECT_EQ(ItemListView::imageIndex(list().item(i)), marks[static_cast<std::size_t>(i)]) << "item " << i;
  }
  EXPECT_TRUE(dialogs.errors().empty());
}

TEST_F(PlayerWindow, SelectingByPositionReportsTheLoserAndTheGainerAndLeavesFocusAndScroll) {
  openRhymes(500);
  showPlayer();
  const int scroll = list().verticalScrollBar()->value();
  const int current = list().currentRow();
  QSignalSpy changes(&list(), &ItemListView::selectItem);

  // Going to 400 reports item 0's loss before item 400's gain, and -1 reports only a loss. Each
  // gain plays, yet the current row and the scroll stay where they were, even though item 400 is
  // off screen.
  list().selectPosition(0);
  list().selectPosition(400);
  list().selectPosition(-1);

  const std::vector<std::pair<int, bool>> expected{{0, true}, {0, false}, {400, true}, {400, false}};
  ASSERT_EQ(changes.size(), static_cast<qsizetype>(expected.size()));
  for (qsizetype i = 0; i < changes.size(); ++i) {
    const auto* item = changes.at(i).at(0).value<QListWidgetItem*>();
    EXPECT_EQ(list().row(item), expected[static_cast<std::size_t>(i)].first);
    EXPECT_EQ(changes.at(i).at(1).toBool(), expected[static_cast<std::size_t>(i)].second);
  }
  EXPECT_EQ(list().selectedPosition(), -1);
  EXPECT_EQ(list().currentRow(), current);
  EXPECT_EQ(list().verticalScrollBar()->value(), scroll);
  EXPECT_EQ(played(), (std::vector<int>{0, 400}));
}

// ---------------------------------------------------------------------------
// Previous and next pictures

struct PictureStep {
  const char* name;
  bool next;  // Image3, else Image2
  int selectedBefore;
  int selectedAfter;
  std::vector<int> played;
};

TEST_F(PlayerWindow, PreviousAndNextPicturesStepWithinThePage) {
  openRhymes(3);
  showPlayer();
  // Next with nothing selected starts at item 0. Stepping past either end neither moves nor plays.
  // Previous with nothing selected does nothing.
  const std::vector<PictureStep> rows{
      {"next with nothing selected", true, -1, 0, {0}},
      {"next", true, 0, 1, {1}},
      {"next at the last item", true, 2, 2, {}},
      {"previous", false, 2, 1, {1}},
      {"previous at the first item", false, 0, 0, {}},
      {"previous with nothing selected", false, -1, -1, {}},
  };
  for (const PictureStep& row : rows) {
    list().selectPosition(row.selectedBefore);
    playerMovie().calls.clear();
    PictureBox* picture = row.next ? Form3->Image3 : Form3->Image2;
    const QPoint place = picture->pos();
    // (20, 15) is the middle of the 40x30 picture.
    clickWindowAt(picture->mapTo(Form3, QPoint(20, 15)));
    EXPECT_EQ(list().selectedPosition(), row.selectedAfter) << row.name;
    EXPECT_EQ(played(), row.played) << row.name;
    // The picture returns to its place after the click.
    EXPECT_EQ(picture->pos(), place) << row.name;
  }
  EXPECT_EQ(appState.CurrentPage, 1);
}

TEST_F(PlayerWindow, APressMovesThePictureAwaySoAClickNearItsTopLeftEdgeMisses) {
  openRhymes(3);
  showPlayer();
  struct Row {
    const char* name;
    QPoint inPicture;
    Qt::MouseButton button;
    bool steps;
  };
  // A press shifts the picture by (10, 3), so a point within 10 px of its left or 3 px of its top
  // is no longer over it at release. For example, x 5 falls 5 px short of the moved left edge. A
  // right press moves the picture too, but never steps.
  const std::vector<Row> rows{
      {"left click in the middle", {20, 15}, Qt::LeftButton, true},
      {"within 10 px of the left edge", {5, 15}, Qt::LeftButton, false},
      {"within 3 px of the top edge", {20, 1}, Qt::LeftButton, false},
      {"right click", {20, 15}, Qt::RightButton, false},
  };
  PictureBox* next = Form3->Image3;
  const QPoint place = next->pos();
  for (const Row& row : rows) {
    list().selectPosition(-1);
    const QPoint point = next->mapTo(Form3, row.inPicture);
    QTest::mousePress(Form3->windowHandle(), row.button, {}, point);
    EXPECT_EQ(next->pos(), place + QPoint(10, 3)) << row.name;
    QTest::mouseRelease(Form3->windowHandle(), row.button, {}, point);
    EXPECT_EQ(next->pos(), place) << row.name;
    EXPECT_EQ(list().selectedPosition(), row.steps ? 0 : -1) << row.name;
  }
}

// ---------------------------------------------------------------------------
// Auto-advance

TEST_F(PlayerWindow, AutoAdvanceStepsOnlyInCharacterModeWhenTheMovieHasStopped) {
  openRhymes(3);
  // 15 s between ticks, and the timer is off after a page is opened.
  EXPECT_EQ(Form3->Timer1->interval(), 15000);
  EXPECT_FALSE(Form3->Timer1->isActive());
  struct Row {
    const char* name;
    const char* caption;
    bool playing;
    int selectedBefore;
    int selectedAfter;
    bool timerOn;
  };
  // Only under 识字 with the movie stopped does a tick step on. Nothing selected steps to item 0,
  // and the last item stays put. Under another caption the tick stops the timer.
  const std::vector<Row> rows{
      {"movie still playing", "识字", true, 0, 0, true},
      {"movie stopped", "识字", false, 0, 1, true},
      {"at the last item", "识字", false, 2, 2, true},
      {"nothing selected", "识字", false, -1, 0, true},
      {"caption changed", "儿歌", false, 0, 0, false},
  };
  for (const Row& row : rows) {
    Form3->setWindowTitle(QString::fromUtf8(row.caption));
    list().selectPosition(row.selectedBefore);
    playerMovie().playing = row.playing;
    Form3->Timer1->start();
    // Calls the handler directly rather than waiting 15 s for a real tick.
    Form3->Timer1Timer();
    EXPECT_EQ(list().selectedPosition(), row.selectedAfter) << row.name;
    EXPECT_EQ(Form3->Timer1->isActive(), row.timerOn) << row.name;
  }
}

TEST_F(PlayerWindow, TheTimersTickRunsTheAutoAdvanceStep) {
  openRhymes(3);
  Form3->setWindowTitle(QStringLiteral("识字"));
  // A 1 ms interval lets real ticks walk the three items within the wait; the timer stays on at
  // the last one.
  Form3->Timer1->start(1);
  EXPECT_TRUE(QTest::qWaitFor([] { return list().selectedPosition() == 2; }, 2000));
  EXPECT_TRUE(Form3->Timer1->isActive());
}

// ---------------------------------------------------------------------------
// Pages

TEST_F(PlayerWindow, PageButtonsTurnWithinTheCatalogueAndRefillTheList) {
  // 501 entries make two pages of 500 and 1.
  openRhymes(501);
  showPlayer();
  clickItem(3);
  playerMovie().calls.clear();
  struct Row {
    const char* name;
    QPushButton* button;
    int page;
    int items;
    bool item3StillSelected;
  };
  // Previous on page 1 leaves the list and its selection alone. A real turn refills the list, with
  // no selection and every mark at 0.
  const std::vector<Row> rows{
      {"previous on page 1", Form3->bsSkinButton7, 1, 500, true},
      {"next", Form3->bsSkinButton8, 2, 1, false},
      {"next on the last page", Form3->bsSkinButton8, 2, 1, false},
      {"previous", Form3->bsSkinButton7, 1, 500, false},
  };
  for (const Row& row : rows) {
    QTest::mouseClick(row.button, Qt::LeftButton);
    EXPECT_EQ(appState.CurrentPage, row.page) << row.name;
    EXPECT_EQ(list().count(), row.items) << row.name;
    const QString label = QString::fromStdString(pageLabelText(row.page, 2));
    EXPECT_EQ(Form3->bsSkinLabel1->text(), label) << row.name;
    // The label is resized to fit its new text.
    EXPECT_EQ(Form3->bsSkinLabel1->width(), Form3->bsSkinLabel1->sizeHint().width()) << row.name;
    EXPECT_EQ(list().selectedPosition(), row.item3StillSelected ? 3 : -1) << row.name;
    EXPECT_EQ(ItemListView::imageIndex(list().item(0)), 0) << row.name;
  }
  EXPECT_EQ(ItemListView::imageIndex(list().item(3)), 0);
  // Page turns never touch the movie.
  EXPECT_TRUE(playerMovie().calls.empty()) << "the movie goes on";

  QTest::mouseClick(Form3->bsSkinButton8, Qt::LeftButton);
  clickItem(0);
  // Item 0 of page 2 is catalogue index 500, so the page offsets the index.
  EXPECT_EQ(played(), std::vector<int>{500});
}

// ---------------------------------------------------------------------------
// Look of the list

TEST_F(PlayerWindow, PictureSwapExchangesTheLooksAndASecondSwapRestoresThem) {
  openRhymes(3);
  list().selectPosition(1);
  // Item 0 shows the unplayed look and item 1, now selected and played, the other one.
  const QColor green = iconColour(list().item(0));
  const QColor grey = iconColour(list().item(1));
  ASSERT_NE(green, grey);
  ASSERT_GT(green.green(), green.red());

  // The first click swaps the two pictures and the second restores them; the image indexes never
  // change.
  for (const bool swapped : {true, false}) {
    QTest::mouseClick(Form3->bsSkinButton6, Qt::LeftButton);
    EXPECT_EQ(iconColour(list().item(0)), swapped ? grey : green);
    EXPECT_EQ(iconColour(list().item(1)), swapped ? green : grey);
    EXPECT_EQ(ItemListView::imageIndex(list().item(0)), 0);
    EXPECT_EQ(ItemListView::imageIndex(list().item(1)), 1);
  }
}

TEST_F(PlayerWindow, ViewButtonsArrangeTheListAndRepeatingOneChangesNothing) {
  openRhymes(500);
  showPlayer();
  struct Row {
    QPushButton* button;
    ItemListView::ViewStyle style;
    QListView::ViewMode mode;
    QListView::Flow flow;
  };
  // All three styles keep the items wrapping.
  const std::vector<Row> rows{
      {Form3->bsSkinButton4, ItemListView::ViewStyle::vsList, QListView::ListMode, QListView::TopToBottom},
      {Form3->bsSkinButton5, ItemListView::ViewStyle::vsSmallIcon, QListView::ListMode, QListView::LeftToRight},
      {Form3->bsSkinButton3, ItemListView::ViewStyle::vsIcon, QListView::IconMode, QListView::LeftToRight},
  };
  for (const Row& row : rows) {
    QTest::mouseClick(row.button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(list().viewStyle(), row.style) << row.button->text().toStdString();
    EXPECT_EQ(list().viewMode(), row.mode) << row.button->text().toStdString();
    EXPECT_EQ(list().flow(), row.flow) << row.button->text().toStdString();
    EXPECT_TRUE(list().isWrapping()) << row.button->text().toStdString();
  }

  QTest::mouseClick(Form3->bsSkinButton4, Qt::LeftButton);
  QApplication::processEvents();
  // 500 items in list mode with wrapping form columns, so the list scrolls sideways.
  EXPECT_GT(list().horizontalScrollBar()->maximum(), 0) << "columns scroll sideways";
  list().horizontalScrollBar()->setValue(list().horizontalScrollBar()->maximum() / 2);
  list().selectPosition(7);
  const int scroll = list().horizontalScrollBar()->value();
  const QRect itemPlace = list().visualItemRect(list().item(7));
  // Clicking the style already in use must keep the scroll position, the item's place and the
  // selection.
  QTest::mouseClick(Form3->bsSkinButton4, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(list().horizontalScrollBar()->value(), scroll);
  EXPECT_EQ(list().visualItemRect(list().item(7)), itemPlace);
  EXPECT_EQ(list().selectedPosition(), 7);
}

// ---------------------------------------------------------------------------
// Showing and hiding

// Counts the synthetic left presses and releases that reach the program.
class SyntheticClicks : public QObject {
 public:
  // An application-wide filter sees events for every object.
  SyntheticClicks() { qApp->installEventFilter(this); }
  ~SyntheticClicks() override { qApp->removeEventFilter(this); }
  SyntheticClicks(const SyntheticClicks&) = delete;
  SyntheticClicks& operator=(const SyntheticClicks&) = delete;

  std::vector<std::pair<QEvent::Type, QPointF>> events;
  QObject* firstReceiver = nullptr;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    const bool press = event->type() == QEvent::MouseButtonPress;
    // A non-spontaneous event was sent by the program itself rather than by the window system.
    if ((press || event->type() == QEvent::MouseButtonRelease) && !event->spontaneous()) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // Ignored presses travel on to the parents; count each once.
      if (events.empty() || events.back().first != event->type()) {
        events.emplace_back(event->type(), mouse->globalPosition());
        if (firstReceiver == nullptr) {
          firstReceiver = receiver;
        }
      }
    }
    // Returning false lets every event go on to its receiver.
    return false;
  }
};

TEST_F(PlayerWindow, TheFirstShowOfARunClicksIntoTheMovieAreaOnce) {
  openRhymes(3);
  SyntheticClicks clicks;
  const QPointF point(190 + 25, 0 + 200);

  showPlayer();
  Form3->hide();
  // The second show must add no clicks; appState.PlayerShownOnce records that the first has
  // happened.
  showPlayer();

  EXPECT_TRUE(appState.PlayerShownOnce);
  EXPECT_EQ(QCursor::pos(), point.toPoint());
  const std::vector<std::pair<QEvent::Type, QPointF>> once{{QEvent::MouseButtonPress, point},
                                                           {QEvent::MouseButtonRelease, point}};
  EXPECT_EQ(clicks.events, once);
  EXPECT_EQ(clicks.firstReceiver, Form3->ShockwaveFlash1);
  EXPECT_EQ(Form3->bsSkinScrollBar1->height(), list().height());
}

TEST_F(PlayerWindow, CloseStopsTheMovieSwitchesAutoAdvanceOffAndLeavesTheTitleMovie) {
  openRhymes(3);
  showPlayer();
  Form3->Timer1->start();
  // Sets one label so the test can see it change to the other one.
  Form4->bsSkinButton1->setText(QStringLiteral("关 闭  "));
  playerMovie().calls.clear();

  QTest::mouseClick(Form3->bsSkinButton1, Qt::LeftButton);

  const std::string title = appState.AppDir + "database/W/Quorrin.swf?Explain=Pellavo";
  EXPECT_FALSE(Form3->isVisible());
  EXPECT_FALSE(Form3->Timer1->isActive());
  EXPECT_EQ(Form4->bsSkinButton1->text(), QStringLiteral("开 启  "));
  const std::vector<RecordingMovieHost::Call> calls{{"Stop", ""}, {"Movie", "en.swf"}, {"Movie", title}};
  // Stop comes first, then en.swf, then the title movie.
  EXPECT_EQ(playerMovie().commands(), calls);
}

TEST_F(PlayerWindow, SettingsButtonShowsTheSettingsWindowModeless) {
  openRhymes(3);
  showPlayer();
  QTest::mouseClick(Form3->bsSkinButton2, Qt::LeftButton);
  EXPECT_TRUE(Form4->isVisible());
  EXPECT_FALSE(Form4->isModal());
  EXPECT_TRUE(Form3->isVisible());
}

TEST_F(PlayerWindow, TeardownHidesThePlayerWhileTheSettingsWindowStillExists) {
  openRhymes(3);
  showPlayer();
  // The QPointer turns null when Form4 is destroyed. The watch therefore records whether the
  // settings window still existed when the player was hidden.
  const QPointer<TForm4> settings = Form4;
  std::vector<bool> settingsAliveAtHide;
  struct HideWatch : QObject {
    std::function<void()> onHide;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Hide) {
        onHide();
      }
      return false;
    }
  } watch;
  watch.onHide = [&] { settingsAliveAtHide.push_back(!settings.isNull()); };
  Form3->installEventFilter(&watch);

  destroyWindows();

  EXPECT_EQ(settingsAliveAtHide, std::vector<bool>{true});
  // destroyWindows also leaves Form3 null.
  EXPECT_EQ(Form3, nullptr);
}

TEST(PlayerWithoutSettingsWindow, HidingLeavesTheTitleMovieWithoutTheSettingsWindow) {
  RecordingDialogSink dialogs;
  // Starts from a fresh global state, and the test requires that no settings window exists.
  appState = AppState{};
  appState.AppDir = "/data/";
  ASSERT_EQ(Form4, nullptr);
  appState.PlayerShownOnce = true;  // no pointer click from this test
  {
    TForm3 player;
    player.show();
    player.hide();
    // Assumes the test build puts a RecordingMovieView in the movie area.
    const auto& movie = static_cast<RecordingMovieView*>(player.ShockwaveFlash1)->recorder;
    EXPECT_EQ(movie.movie(), "/data/database/W/Quorrin.swf?Explain=Pellavo");
  }
  // Hiding without a settings window shows no dialog.
  EXPECT_TRUE(dialogs.shown.empty());
  // Resets the global state for the tests that follow.
  appState = AppState{};
}

}  // namespace
