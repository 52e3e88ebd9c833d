/*
 * Exercises the main menu window as the running program builds it. SetUp fills a temporary data
 * folder with settings, framed BMP pictures, three-entry catalogues for every mode and a writing
 * library, and start() launches the program and waits for the window. The tests check the fixed
 * layout, transparent drawing, cursors, and how a failing picture load stops the layout at its
 * step. They also cover the last-learned label, opening modes in Form3 with the movies handed to
 * the player, press effects and closing. Table rows (Modes, BrokenPicture, Press) drive the
 * parameterised suites. PictureBox is also tested on its own.
 */
#include "windows/main_menu_window.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "lessons/item_playback.h"
#include "lessons/pe_image_builder.h"
#include "lessons/writing_library.h"
#include "support/program_fixture.h"
#include "windows/picture_box.h"

namespace {

using Box = PictureBox* TForm1::*;

// The inside colour is distinct from both white and the test backgrounds. The rim is white, so the
// bottom-left pixel is white and white is taken as transparent.
const QColor PictureColour(200, 0, 120);
const QColor KeyColour(Qt::white);

// A picture whose outer rim is its transparent colour (the bottom-left pixel)
// and whose inside is drawn.
QImage framedPicture(QSize size) {
  // The rim is two pixels wide. For a 10x10 picture, x and y 2..7 are drawn, so (5,5) is
  // PictureColour and (0,9) is KeyColour. A side of 4 or less leaves no inside at all.
  QImage image(size, QImage::Format_RGB32);
  image.fill(KeyColour);
  for (int y = 2; y < size.height() - 2; ++y) {
    for (int x = 2; x < size.width() - 2; ++x) {
      image.setPixelColor(x, y, PictureColour);
    }
  }
  return image;
}

// True if any text contains part as a substring; error messages are matched this way because they
// carry paths and wording around the name.
bool mentions(const std::vector<std::string>& texts, const std::string& part) {
  return std::ranges::any_of(texts,
                             [&](const std::string& text) { return text.find(part) != std::string::npos; });
}

// Picture sizes chosen apart from the boxes' design sizes, so a test sees
// whether a box kept its own size or took its picture's.
const std::map<std::string, QSize> MenuPictures{
    {"2.bmp", {40, 20}},        {"3.bmp", {40, 20}},      {"4.bmp", {40, 20}},   {"flogo.bmp", {300, 90}},
    {"foot.bmp", {30, 10}},     {"help.bmp", {150, 250}}, {"m1.bmp", {96, 58}},  {"m2.bmp", {100, 60}},
    {"m3.bmp", {100, 60}},      {"m4.bmp", {100, 60}},    {"m5.bmp", {100, 60}}, {"m6.bmp", {100, 60}},
    {"guoxue.bmp", {211, 251}}, {"t1.bmp", {10, 10}},     {"t2.bmp", {141, 66}}, {"t3.bmp", {10, 10}},
};

// One content tile: its box, its click handler, the caption Form3 must show once it is open, and
// the catalogue file it loads.
struct Mode {
  const char* name;
  Box tile;
  void (TForm1::*click)();
  const char* caption;
  const char* file;
};

// Image11, the games tile, is hidden in the layout, so the click-through test expects no change
// there.
const std::vector<Mode> Modes{
    {"Characters", &TForm1::Image8, &TForm1::Image8Click, "识字", "all.xml"},
    {"Pinyin", &TForm1::Image9, &TForm1::Image9Click, "拼音", "pinyin.xml"},
    {"Poems", &TForm1::Image10, &TForm1::Image10Click, "古诗", "s.xml"},
    {"Games", &TForm1::Image11, &TForm1::Image11Click, "游戏", "g.xml"},
    {"Rhymes", &TForm1::Image12, &TForm1::Image12Click, "儿歌", "e.xml"},
    {"Stories", &TForm1::Image13, &TForm1::Image13Click, "故事", "c.xml"},
    {"ThreeCharacterClassic", &TForm1::Image16, &TForm1::Image16Click, "三字经", "san.xml"},
    {"DisciplesRules", &TForm1::Image17, &TForm1::Image17Click, "弟子规", "di.xml"},
    {"HundredSurnames", &TForm1::Image18, &TForm1::Image18Click, "百家姓", "bai.xml"},
};

// Each catalogue holds entries 0..2; index 3 is therefore the first row a page lacks.
constexpr int EntriesPerCatalogue = 3;

// Title of entry i of a catalogue: its file's stem and the index.
std::string titleOf(const std::string& file, int i) {
  // The stem is everything before the first dot: titleOf("pinyin.xml", 0) gives "pinyin-0". A name
  // without a dot keeps its whole text, since substr is given npos.
  return file.substr(0, file.find('.')) + "-" + std::to_string(i);
}

class MainMenu : public ProgramFixture {
 protected:
  // The writing library is reset so no state from an earlier test carries over. music.swf only
  // needs to exist, so it is empty. writing.dll is built in memory with one resource named REN.
  void SetUp() override {
    ProgramFixture::SetUp();
    programWritingLibrary().reset();
    writeSettings();
    data.write("database/M/music.swf", "");
    for (const auto& [file, size] : MenuPictures) {
      writePicture(file, framedPicture(size));
    }
    for (const Mode& mode : Modes) {
      writeCatalogue(mode.file);
    }
    writePicture("shangyige.bmp", framedPicture({40, 30}));  // the player's arrows
    writePicture("Next.bmp", framedPicture({40, 30}));
    data.write("writing.dll", pe_test::buildImage({{10, std::u16string(u"REN"), 0x804, "strokes"}}).bytes);
  }

  // The last-learned entry is empty and the remembered row is 0, which is why the label starts by
  // inviting the user to begin.
  void writeSettings() {
    data.write("database/X/config.xml",
               "<config><music><music/><musicdaxiao/><shengdao/></music>"
               "<jindu><wx>all.xml</wx><xp>0</xp><bg>0</bg><xzi/></jindu></config>");
  }

  void writePicture(const std::string& file, const QImage& image) {
    std::filesystem::create_directories(data / "database/p");
    // A failed ASSERT here returns only from this helper, so SetUp goes on.
    ASSERT_TRUE(image.save(QString::fromStdString((data / ("database/p/" + file)).string()), "BMP"));
  }

  // The character catalogue names a writing resource that writing.dll holds;
  // the others name movies that are not in the data folder.
  void writeCatalogue(const std::string& file) {
    // The url uses a backslash. movieOf shows the player receives OnlineBase() + "v/<title>.swf",
    // so the program turns it into a forward slash.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<list>";
    for (int i = 0; i < EntriesPerCatalogue; ++i) {
      xml += "<item><title>" + titleOf(file, i) + "</title><bx>ren</bx><url>v\\" + titleOf(file, i) +
             ".swf</url></item>";
    }
    data.write("database/w/" + file, xml + "</list>");
  }

  // Waiting for exposure makes grab() and synthetic clicks act on a window that has actually been
  // drawn.
  void start(QSize screen = QSize(1024, 768)) {
    startProgram(screen);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
  }

  // The movie the player was handed for entry i of a catalogue.
  std::string movieOf(const Mode& mode, int i) const {
    // In character mode the player gets the local Word.swf with the title as zi and the other
    // parameters empty: entry 1 of all.xml gives "...Word.swf?zi=all-1&ci1=&ci2=&ju=&py=&bs=&bh=".
    // Every other mode gets OnlineBase() + "v/s-0.swf" and the like.
    if (std::string(mode.caption) == CharacterMode) {
      return data.path() + "database\\w\\Word.swf?zi=" + titleOf(mode.file, i) + "&ci1=&ci2=&ju=&py=&bs=&bh=";
    }
    return OnlineBase() + "v/" + titleOf(mode.file, i) + ".swf";
  }

  // The player records every command; only the Movie operations are kept, in the order they were
  // issued.
  static std::vector<std::string> moviesPlayed() {
    std::vector<std::string> movies;
    for (const auto& call : playerMovie().commands()) {
      if (call.operation == "Movie") {
        movies.push_back(call.argument);
      }
    }
    return movies;
  }

  static std::vector<std::string> listed() {
    std::vector<std::string> captions;
    captions.reserve(static_cast<std::size_t>(Form3->bsSkinListView1->count()));
    for (int i = 0; i < Form3->bsSkinListView1->count(); ++i) {
      captions.push_back(Form3->bsSkinListView1->item(i)->text().toStdString());
    }
    return captions;
  }

  static std::vector<std::string> titlesOf(const std::string& file) {
    std::vector<std::string> titles;
    titles.reserve(EntriesPerCatalogue);
    for (int i = 0; i < EntriesPerCatalogue; ++i) {
      titles.push_back(titleOf(file, i));
    }
    return titles;
  }

  // Form3's title names the open mode; before any mode is opened it holds "播放", as the release-off
  // test expects.
  static QString caption() { return Form3->windowTitle(); }
};

// ---------------------------------------------------------------------------
// Layout

TEST_F(MainMenu, LaysTheWindowOutForA1024x768Screen) {
  start(QSize(1024, 768));
  EXPECT_TRUE(dialogs.errors().empty());

  EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Pellavo"));
  EXPECT_EQ(Form1->frameGeometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(Form1->size(), QSize(1024, 768));
  // Equal minimum and maximum sizes mean the window cannot be resized.
  EXPECT_EQ(Form1->minimumSize(), Form1->maximumSize());

  const std::vector<std::pair<Box, QRect>> places{
      {&TForm1::Image4, {802, 16, 120, 43}},   {&TForm1::Image3, {682, 16, 120, 43}},
      {&TForm1::Image2, {562, 16, 120, 43}},   {&TForm1::Image14, {492, 24, 70, 30}},
      {&TForm1::Image5, {102, 60, 400, 100}},  {&TForm1::Image6, {666, 583, 256, 85}},
      {&TForm1::Image7, {759, 110, 163, 282}}, {&TForm1::Image8, {102, 160, 96, 58}},
      {&TForm1::Image9, {212, 160, 100, 60}},  {&TForm1::Image10, {322, 160, 100, 60}},
      {&TForm1::Image11, {102, 230, 100, 60}}, {&TForm1::Image12, {212, 230, 100, 60}},
      {&TForm1::Image13, {322, 230, 100, 60}}, {&TForm1::Image15, {1, 1, 211, 251}},
      {&TForm1::Image16, {222, 89, 141, 66}},  {&TForm1::Image17, {373, 89, 141, 66}},
      {&TForm1::Image18, {524, 89, 141, 66}},
  };
  // Each box must sit at exactly its designed rectangle and must have a picture loaded.
  for (const auto& [box, place] : places) {
    EXPECT_EQ((Form1->*box)->geometry(), place)
        << (Form1->*box)->objectName().toStdString() << " at " << place.x();
    EXPECT_FALSE((Form1->*box)->picture().isNull());
  }
  EXPECT_EQ(Form1->bsSkinLabel1->geometry(), QRect(789, 222, 161, 25));
  EXPECT_EQ(Form1->bsSkinPanel1->pos(), QPoint(102, 386));
  // The four classics boxes lie inside the panel's contents rectangle.
  for (PictureBox* inside : {Form1->Image15, Form1->Image16, Form1->Image17, Form1->Image18}) {
    EXPECT_TRUE(Form1->bsSkinPanel1->contentsRect().contains(inside->geometry()));
  }
  EXPECT_FALSE(Form1->Image11->isVisible());
  EXPECT_TRUE(Form1->Image9->isVisible());
}

TEST_F(MainMenu, DrawsPicturesWithoutTheirTransparentColourOnTheBackground) {
  start();
  const QImage window = Form1->grab().toImage();
  // (5,5) is taken as plain window background. Image9's picture is 100x60, so its pixel (0,59) is
  // white rim and must show the background, while (50,30) is inside the picture.
  const QColor background = window.pixelColor(5, 5);
  const QPoint tile = Form1->Image9->pos();
  EXPECT_EQ(window.pixelColor(tile + QPoint(0, 59)), background);
  EXPECT_EQ(window.pixelColor(tile + QPoint(50, 30)), PictureColour);

  // The settings tile's own picture: green writing on a white ground that is
  // not drawn.
  const QImage settings = Form1->Image14->picture();
  // No file for the settings tile is written in SetUp, so this 70x30 picture comes from the
  // program itself. Its bottom-left pixel is white, and at least one clearly green pixel must be
  // present.
  EXPECT_EQ(settings.size(), QSize(70, 30));
  EXPECT_EQ(settings.pixelColor(0, 29), QColor(Qt::white));
  bool green = false;
  for (int y = 0; y < settings.height(); ++y) {
    for (int x = 0; x < settings.width(); ++x) {
      const QColor c = settings.pixelColor(x, y);
      green = green || (c.green() > 100 && c.red() < 60 && c.blue() < 60);
    }
  }
  EXPECT_TRUE(green);
  EXPECT_EQ(window.pixelColor(Form1->Image14->pos() + QPoint(0, 29)), background);
}

TEST_F(MainMenu, TilesThatActShowTheHand) {
  start();
  for (PictureBox* box : {Form1->Image2, Form1->Image3, Form1->Image4, Form1->Image6, Form1->Image8,
                          Form1->Image9, Form1->Image10, Form1->Image11, Form1->Image12, Form1->Image13,
                          Form1->Image16, Form1->Image17, Form1->Image18}) {
    EXPECT_EQ(box->cursor().shape(), Qt::PointingHandCursor);
  }
  for (PictureBox* box : {Form1->Image14, Form1->Image5, Form1->Image7, Form1->Image15}) {
    EXPECT_EQ(box->cursor().shape(), Qt::ArrowCursor);
  }
}

struct BrokenPicture {
  const char* name;
  const char* file;
  // When content is null the file is removed; otherwise these bytes replace it, making a file that
  // exists but cannot be read as a bitmap.
  const char* content;  // nullptr: the file is missing
  // How far the layout got: the step that failed had already placed its own
  // controls when its load came.
  bool topRowPlaced;
  bool logoPlaced;
  bool footerPlaced;
  bool helpPlaced;
  bool tilesPlaced;
  bool panelPlaced;
};

class MainMenuWithBrokenPicture : public MainMenu, public testing::WithParamInterface<BrokenPicture> {};

// Exactly one error is expected: loading stops at the broken picture. A control counts as placed
// when it stands at its designed position. The window size is already set before any picture is
// loaded, so it holds in every row.
TEST_P(MainMenuWithBrokenPicture, StopsTheLayoutAtItsStep) {
  const BrokenPicture& row = GetParam();
  std::filesystem::remove(data / (std::string("database/p/") + row.file));
  if (row.content) {
    data.write(std::string("database/p/") + row.file, row.content);
  }
  start(QSize(1024, 768));

  ASSERT_EQ(dialogs.errors().size(), 1U);
  EXPECT_TRUE(mentions(dialogs.errors(), row.content ? "Bitmap image is not valid" : row.file));
  EXPECT_EQ(Form1->size(), QSize(1024, 768));
  EXPECT_EQ(Form1->Image4->x() == 802, row.topRowPlaced);
  EXPECT_EQ(Form1->Image14->x() == 492, row.topRowPlaced);
  EXPECT_EQ(Form1->Image5->x() == 102, row.logoPlaced);
  EXPECT_EQ(Form1->Image6->geometry() == QRect(666, 583, 256, 85), row.footerPlaced);
  EXPECT_EQ(Form1->Image7->pos() == QPoint(759, 110), row.helpPlaced);
  EXPECT_EQ(Form1->bsSkinLabel1->pos() == QPoint(789, 222), row.helpPlaced);
  EXPECT_EQ(Form1->Image10->pos() == QPoint(322, 160), row.tilesPlaced);
  EXPECT_EQ(Form1->Image13->pos() == QPoint(322, 230), row.tilesPlaced);
  EXPECT_EQ(Form1->bsSkinPanel1->pos() == QPoint(102, 386), row.panelPlaced);
  // Nothing after the failing load has its picture.
  EXPECT_TRUE(Form1->Image18->picture().isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, MainMenuWithBrokenPicture,
    testing::Values(
        BrokenPicture{"MissingHelpTile", "2.bmp", nullptr, false, false, false, false, false, false},
        BrokenPicture{"MissingLogo", "flogo.bmp", nullptr, true, true, false, false, false, false},
        BrokenPicture{"UnreadableFooter", "foot.bmp", "BM but no bitmap", true, true, true, false, false,
                      false},
        BrokenPicture{"MissingHelpPicture", "help.bmp", nullptr, true, true, true, true, false, false},
        BrokenPicture{"MissingPoemsTile", "m3.bmp", nullptr, true, true, true, true, true, false},
        BrokenPicture{"MissingLastClassicsTile", "t3.bmp", nullptr, true, true, true, true, true, true}),
    [](const auto& test) { return std::string(test.param.name); });

// Image9's picture loads before m3.bmp and is kept; the boxes whose pictures follow the failed
// load stay empty.
TEST_F(MainMenu, MissingPictureLeavesTheLaterPicturesEmpty) {
  std::filesystem::remove(data / "database/p/m3.bmp");
  start();
  EXPECT_FALSE(Form1->Image9->picture().isNull());
  for (PictureBox* box : {Form1->Image10, Form1->Image11, Form1->Image13, Form1->Image15, Form1->Image16}) {
    EXPECT_TRUE(box->picture().isNull());
  }
}

// ---------------------------------------------------------------------------
// Last-learned label

TEST_F(MainMenu, LabelNamesTheLastCharacterLearnedOrInvitesToStart) {
  // showLastLearned reads appState.LastLearned. Any non-empty text is shown after the prefix with
  // three trailing spaces; an empty one brings back the invitation.
  start();
  EXPECT_EQ(Form1->bsSkinLabel1->text(), QStringLiteral("开始学习神奇汉字."));
  struct Row {
    std::string lastLearned;
    QString label;
  };
  for (const Row& row :
       {Row{"人", QStringLiteral("上一次学习到:人   ")}, Row{"大小", QStringLiteral("上一次学习到:大小   ")},
        Row{"", QStringLiteral("开始学习神奇汉字.")}}) {
    appState.LastLearned = row.lastLearned;
    Form1->showLastLearned();
    EXPECT_EQ(Form1->bsSkinLabel1->text(), row.label) << row.lastLearned;
  }
}

// ---------------------------------------------------------------------------
// Opening a content mode

class MainMenuMode : public MainMenu, public testing::WithParamInterface<Mode> {};

// LastIndex 1 and page 3 are preset to show the click resets the page to 1. Character mode plays
// entry LastIndex and selects that row; the other modes play entry 0 and select nothing.
TEST_P(MainMenuMode, ListsPageOneAndPlaysItsStartItem) {
  const Mode& mode = GetParam();
  start();
  appState.LastIndex = 1;
  appState.CurrentPage = 3;
  dialogs.shown.clear();

  (Form1->*mode.click)();

  EXPECT_TRUE(dialogs.errors().empty()) << dialogs.errors().front();
  EXPECT_EQ(caption(), QString::fromUtf8(mode.caption));
  EXPECT_EQ(appState.CatalogueFile, mode.file);
  EXPECT_EQ(appState.CurrentPage, 1);
  EXPECT_EQ(listed(), titlesOf(mode.file));
  const bool characters = std::string(mode.caption) == CharacterMode;
  const int start = characters ? 1 : 0;
  EXPECT_EQ(moviesPlayed(), std::vector<std::string>{movieOf(mode, start)});
  EXPECT_EQ(Form3->bsSkinListView1->selectedPosition(), characters ? 1 : -1);
  EXPECT_TRUE(Form3->isVisible());

  // The mode that is open only brings the player back, as it was left.
  Form3->hide();
  appState.CurrentPage = 2;
  Form3->bsSkinListView1->selectPosition(2);
  const auto callsBefore = playerMovie().calls.size();
  (Form1->*mode.click)();
  EXPECT_TRUE(Form3->isVisible());
  EXPECT_EQ(appState.CurrentPage, 2);
  EXPECT_EQ(Form3->bsSkinListView1->selectedPosition(), 2);
  EXPECT_EQ(listed(), titlesOf(mode.file));
  EXPECT_EQ(playerMovie().calls.size(), callsBefore);
}

INSTANTIATE_TEST_SUITE_P(Tiles, MainMenuMode, testing::ValuesIn(Modes),
                         [](const auto& test) { return std::string(test.param.name); });

// Clicks through the window, as a hand would: each shown tile opens its mode;
// the games tile is never shown, so a click there reaches no tile.
TEST_F(MainMenu, ClicksOnTheTilesOpenTheirModes) {
  start();
  for (const Mode& mode : Modes) {
    SCOPED_TRACE(mode.name);
    const QString before = caption();
    PictureBox* tile = Form1->*mode.tile;
    // The click goes through the window at the tile's centre mapped into Form1, so it reaches
    // whatever widget lies there. For the hidden Image11 that is not the tile, and the caption
    // stays unchanged.
    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, tile->mapTo(Form1, tile->rect().center()));
    EXPECT_EQ(caption(), mode.tile == &TForm1::Image11 ? before : QString::fromUtf8(mode.caption));
  }
  EXPECT_TRUE(Form3->isVisible());
}

TEST_F(MainMenu, AnotherModeStartsAtItsFirstPage) {
  start();
  Form1->Image8Click();
  appState.CurrentPage = 3;
  playerMovie().calls.clear();

  // Switching modes resets the page preset to 3 back to 1, and the online movie of entry 0 is
  // played.
  Form1->Image9Click();

  EXPECT_EQ(appState.CurrentPage, 1);
  EXPECT_EQ(listed(), titlesOf("pinyin.xml"));
  EXPECT_EQ(moviesPlayed(), std::vector<std::string>{OnlineBase() + "v/pinyin-0.swf"});
}

TEST_F(MainMenu, RememberedRowThatThePageLacksSelectsNothing) {
  // -1, 3 and 500 all lie outside rows 0..2, so nothing is selected, nothing is played and no
  // error is shown. destroyWindows at the end lets the next start() build fresh windows.
  for (const int lastIndex : {-1, EntriesPerCatalogue, 500}) {
    SCOPED_TRACE(lastIndex);
    start();
    appState.LastIndex = lastIndex;
    dialogs.shown.clear();

    Form1->Image8Click();

    EXPECT_TRUE(dialogs.errors().empty());
    EXPECT_EQ(listed(), titlesOf("all.xml"));
    EXPECT_EQ(Form3->bsSkinListView1->selectedPosition(), -1);
    EXPECT_TRUE(moviesPlayed().empty());
    EXPECT_TRUE(Form3->isVisible());
    destroyWindows();
  }
}

TEST_F(MainMenu, CharacterCatalogueMissingLeavesTheModeOpenOnAnEmptyList) {
  start();
  Form1->Image9Click();
  Form3->hide();
  std::filesystem::remove(data / "database/w/all.xml");
  dialogs.shown.clear();

  // The caption and CatalogueFile switch to character mode before the load fails, so Form3 stays
  // hidden with an empty list. The second click sees a caption that already names the mode and
  // only shows Form3, without loading again.
  QTest::mouseClick(Form1->Image8, Qt::LeftButton);

  ASSERT_EQ(dialogs.errors().size(), 1U);
  EXPECT_TRUE(mentions(dialogs.errors(), "all.xml"));
  EXPECT_FALSE(Form3->isVisible());
  EXPECT_EQ(caption(), QStringLiteral("识字"));
  EXPECT_EQ(appState.CatalogueFile, "all.xml");
  EXPECT_EQ(appState.CurrentPage, 1);
  EXPECT_TRUE(listed().empty());

  // The caption already names the mode: the next click only shows the player.
  QTest::mouseClick(Form1->Image8, Qt::LeftButton);
  EXPECT_EQ(dialogs.errors().size(), 1U);
  EXPECT_TRUE(Form3->isVisible());
  EXPECT_TRUE(listed().empty());
}

TEST_F(MainMenu, OtherCatalogueMissingKeepsThePreviousModeAndTriesAgain) {
  start();
  Form1->Image8Click();
  Form3->hide();
  appState.CurrentPage = 2;
  std::filesystem::remove(data / "database/w/s.xml");
  dialogs.shown.clear();
  const auto moviesBefore = moviesPlayed().size();

  // CatalogueFile and the page change even though the load fails, and the list is emptied. The
  // caption keeps the previous mode, so the next click tries the load again and shows a second
  // error.
  QTest::mouseClick(Form1->Image10, Qt::LeftButton);

  ASSERT_EQ(dialogs.errors().size(), 1U);
  EXPECT_TRUE(mentions(dialogs.errors(), "s.xml"));
  EXPECT_FALSE(Form3->isVisible());
  EXPECT_EQ(caption(), QStringLiteral("识字"));
  EXPECT_EQ(appState.CatalogueFile, "s.xml");
  EXPECT_EQ(appState.CurrentPage, 1);
  EXPECT_TRUE(listed().empty());
  EXPECT_EQ(moviesPlayed().size(), moviesBefore);

  QTest::mouseClick(Form1->Image10, Qt::LeftButton);
  EXPECT_EQ(dialogs.errors().size(), 2U);
  EXPECT_FALSE(Form3->isVisible());
}

// ---------------------------------------------------------------------------
// Press effects

struct Press {
  const char* name;
  Box tile;
  // The size and offset a tile takes while a button is held on it.
  QSize pressedSize;
  QPoint shift;
};

class MainMenuPress : public MainMenu, public testing::WithParamInterface<Press> {};

TEST_P(MainMenuPress, AnyButtonPressesAndTheReleaseRestores) {
  const Press& row = GetParam();
  start();
  PictureBox* tile = Form1->*row.tile;
  const QRect rest = tile->geometry();
  QRect atClick;
  // The geometry at the moment of the click shows whether clicked fires before or after the
  // release restores the tile.
  QObject::connect(tile, &PictureBox::clicked, [&] { atClick = tile->geometry(); });

  for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
    SCOPED_TRACE(button);
    QTest::mousePress(tile, button);
    EXPECT_EQ(tile->geometry(), QRect(rest.topLeft() + row.shift, row.pressedSize));
    QTest::mouseRelease(tile, button);
    EXPECT_EQ(tile->geometry(), rest);
  }
  // The left release clicked while the tile was still pressed.
  EXPECT_EQ(atClick, QRect(rest.topLeft() + row.shift, row.pressedSize));
}

// The fixed Image9 shrinks from 100x60 to 90x54 and moves by (5,1). AutoSize tiles keep their
// picture's size, so only their position moves; the settings tile moves by (2,2).
INSTANTIATE_TEST_SUITE_P(Tiles, MainMenuPress,
                         testing::Values(Press{"FixedPinyinTile", &TForm1::Image9, {90, 54}, {5, 1}},
                                         Press{"AutoSizeCharacterTile", &TForm1::Image8, {96, 58}, {5, 1}},
                                         Press{"AutoSizeSettingsTile", &TForm1::Image14, {70, 30}, {2, 2}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(MainMenu, LeftReleaseOffThePressedTileRestoresItWithoutAClick) {
  start();
  PictureBox* tile = Form1->Image9;
  const QRect rest = tile->geometry();
  QTest::mousePress(tile, Qt::LeftButton);
  // The release point (-40,30) lies outside the tile: the tile is restored, but no click reaches
  // it, so the player keeps its initial caption.
  QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(-40, 30));
  EXPECT_EQ(tile->geometry(), rest);
  EXPECT_EQ(caption(), QStringLiteral("播放"));
}

TEST_F(MainMenu, OtherButtonsReleaseOnThePictureUnderThePointer) {
  start();
  PictureBox* pressed = Form1->Image9;
  PictureBox* under = Form1->Image10;
  const QRect pressedRest = pressed->geometry();
  const QRect underRest = under->geometry();

  QTest::mousePress(pressed, Qt::RightButton);
  // A right release over Image10 leaves Image9 in its pressed place. Image10 gets the restoring
  // shift although it was never pressed, so it ends 5 pixels left and 1 up of its rest position.
  QTest::mouseRelease(pressed, Qt::RightButton, {}, pressed->mapFrom(Form1, underRest.center()));

  EXPECT_EQ(pressed->geometry(), QRect(pressedRest.topLeft() + QPoint(5, 1), QSize(90, 54)));
  EXPECT_EQ(under->geometry(), QRect(underRest.topLeft() - QPoint(5, 1), QSize(100, 60)));
}

TEST_F(MainMenu, SettingsTileShowsTheSettingsWindow) {
  start();
  QTest::mouseClick(Form1->Image14, Qt::LeftButton);
  EXPECT_TRUE(Form4->isVisible());
  EXPECT_FALSE(Form4->isModal());
}

// ---------------------------------------------------------------------------
// Closing

TEST_F(MainMenu, ClosingTheMainWindowEndsTheProgram) {
  start();
  Form1->Image9Click();
  // The close runs once the event loop has started. The 5000 ms timer exits with 1, so a window
  // that fails to end the program shows up as a failure instead of a hang.
  QTimer::singleShot(0, [] { Form1->close(); });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(Form1->isVisible());
}

// ---------------------------------------------------------------------------
// The picture class on its own

class PictureBoxDrawing : public testing::Test {
 protected:
  // The parent fills itself with Background, so any pixel the picture leaves undrawn grabs as
  // Background.
  PictureBoxDrawing() {
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Background);
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    parent.resize(200, 100);
  }
  QColor at(QPoint point) { return parent.grab().toImage().pixelColor(point); }

  const QColor Background{10, 200, 10};
  QWidget parent;
};

// A fixed box keeps its 30x20 size and draws the picture unscaled from its top-left corner. (15,5)
// lies past the 10x10 picture; with the 100x100 picture, (35,15) lies past the box's right edge.
TEST_F(PictureBoxDrawing, FixedDrawsThePictureAtItsSizeFromTheCorner) {
  PictureBox box(&parent, PictureBox::Sizing::Fixed);
  box.setGeometry(0, 0, 30, 20);
  box.setPicture(framedPicture({10, 10}));
  EXPECT_EQ(box.size(), QSize(30, 20));
  EXPECT_EQ(at({5, 5}), PictureColour);
  EXPECT_EQ(at({0, 9}), Background);  // the transparent rim
  EXPECT_EQ(at({15, 5}), Background);

  box.setPicture(framedPicture({100, 100}));
  EXPECT_EQ(at({29, 19}), PictureColour);
  EXPECT_EQ(at({35, 15}), Background);  // clipped to the box
}

// The 10x10 picture is scaled to 100x50, so its inside spans x 20..79 and y 10..39. (50,25) and
// (70,30) fall inside it, while (3,3) falls on the transparent rim.
TEST_F(PictureBoxDrawing, StretchedFillsTheBox) {
  PictureBox box(&parent, PictureBox::Sizing::Stretched);
  box.setGeometry(0, 0, 100, 50);
  box.setPicture(framedPicture({10, 10}));
  EXPECT_EQ(box.size(), QSize(100, 50));
  EXPECT_EQ(at({50, 25}), PictureColour);
  EXPECT_EQ(at({70, 30}), PictureColour);
  EXPECT_EQ(at({3, 3}), Background);
}

// Width and height changes are ignored once a picture is set, while left and top still apply.
TEST_F(PictureBoxDrawing, AutoSizeAlwaysTakesThePicturesSize) {
  PictureBox box(&parent, PictureBox::Sizing::AutoSize);
  box.setGeometry(0, 0, 100, 60);
  EXPECT_EQ(box.size(), QSize(100, 60));  // no picture yet
  box.setPicture(framedPicture({12, 8}));
  EXPECT_EQ(box.size(), QSize(12, 8));
  box.setWidth(90);
  box.setHeight(54);
  box.setLeft(7);
  box.setTop(3);
  EXPECT_EQ(box.geometry(), QRect(7, 3, 12, 8));
}

// A load that throws leaves the earlier picture and size unchanged. The missing-file message must
// quote the full path.
TEST(PictureBoxLoading, FailedLoadKeepsThePictureItHad) {
  TempFolder data;
  QWidget parent;
  PictureBox box(&parent, PictureBox::Sizing::AutoSize);
  ASSERT_TRUE(framedPicture({8, 6}).save(QString::fromStdString((data / "a.bmp").string()), "BMP"));
  data.write("b.bmp", "not a bitmap");

  box.loadFromFile(data.path() + "A.BMP");  // names match without regard to case
  EXPECT_EQ(box.size(), QSize(8, 6));
  EXPECT_EQ(box.picture().pixelColor(3, 2), PictureColour);

  // try/catch is used instead of EXPECT_THROW so the message text can be checked.
  try {
    box.loadFromFile(data.path() + "missing.bmp");
    ADD_FAILURE() << "loaded a missing file";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("Cannot open file \"" + data.path() + "missing.bmp\""),
              std::string::npos)
        << error.what();
  }
  EXPECT_THROW(box.loadFromFile(data.path() + "b.bmp"), std::exception);
  EXPECT_EQ(box.picture().size(), QSize(8, 6));
}

}  // namespace
