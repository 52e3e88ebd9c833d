/*
 * Checks the settings window built at program start: where its controls stand, what the music host
 * is told at start-up, and how the track list, the on and off boxes and the auto-advance button
 * respond. The fixture writes a settings file, the music movie and track files, then starts the
 * program. musicLoads reads the host's recorded Movie and Play calls back as a list of addresses,
 * which load() and silence() build in the form PlayMusic produces. forgetMusic has to be called
 * before each action, so that only the loads that action makes are compared.
 */
#include "windows/settings_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_fixture.h"
#include "windows/picture_box.h"

namespace {

class SettingsWindowTest : public ProgramFixture {
 protected:
  // Writes a settings file whose music element names the remembered track and whose bg element
  // holds the music switch (1 on, 0 off); xp and the other values stay fixed.
  void writeSettings(const std::string& music, int bg, int xp = 0) {
    data.write(
        "database/X/config.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<c>\n<m><music>" + music +
            "</music><musicdaxiao>80</musicdaxiao><shengdao>0</shengdao></m>\n<p><wx>all.xml</wx><xp>" +
            std::to_string(xp) + "</xp><bg>" + std::to_string(bg) + "</bg><xzi/></p>\n</c>\n");
  }
  void addMusicMovie() { data.write("database/M/music.swf", "movie"); }
  void addTracks(const std::vector<const char*>& names) {
    for (const char* name : names) {
      data.write(std::string("database/M/") + name, "mp3");
    }
  }
  // The tracks as the file system lists them.
  std::vector<std::string> tracksOnDisk() const {
    std::vector<std::string> names;
    // Directory order is not sorted, so every expectation about the first track goes through this
    // list rather than through the names as written.
    for (const auto& entry : std::filesystem::directory_iterator(data / "database/M")) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(".mp3")) {
        names.push_back(name);
      }
    }
    return names;
  }

  // The full address for a track at volume 80 and channel 0, the values writeSettings puts in the
  // file.
  std::string load(const std::string& track) const {
    return data.path() + "database\\M\\Music.swf?musicadd=" + track + "&musicdaxiao=80&shengdao=0";
  }
  // A load with an empty track name, which the window uses to silence the music.
  static std::string silence(const std::string& appDir) {
    return appDir + "database\\M\\Music.swf?musicadd=&musicdaxiao=80&shengdao=0";
  }
  std::string silence() const { return silence(data.path()); }

  // The tracks the music host was loaded with, each load followed by Play.
  static std::vector<std::string> musicLoads() {
    std::vector<std::string> loads;
    const auto commands = musicMovie().commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
      if (commands[i].operation == "Movie") {
        // A Movie call with no Play right after it fails the test here, but its address is still
        // returned.
        EXPECT_TRUE(i + 1 < commands.size() && commands[i + 1].operation == "Play") << commands[i].argument;
        loads.push_back(commands[i].argument);
      }
    }
    return loads;
  }
  static void forgetMusic() { musicMovie().calls.clear(); }

  static void expectTicks(bool on, bool off) {
    // on and off are the expected tick states of the 开 and 关 boxes.
    EXPECT_EQ(Form4->bsSkinCheckRadioBox1->isChecked(), on) << "开";
    EXPECT_EQ(Form4->bsSkinCheckRadioBox2->isChecked(), off) << "关";
  }
};

TEST_F(SettingsWindowTest, ControlsStandAtTheirDesignPlaces) {
  writeSettings("", 1);
  startProgram();

  // The window is built hidden at its design place; only the tests that click it show it.
  EXPECT_EQ(Form4->geometry(), QRect(456, 219, 283, 318));
  // Opacity is set as 230 out of 255, so the check allows for rounding.
  EXPECT_NEAR(Form4->windowOpacity(), 230.0 / 255.0, 0.01);
  EXPECT_FALSE(Form4->isVisible());

  struct Placed {
    QWidget* control;
    QRect place;
  };
  const Placed placed[] = {
      {Form4->Image1, {-2, 56, 300, 5}},
      {Form4->Image4, {16, 69, 40, 65}},
      {Form4->bsSkinButton1, {64, 104, 75, 25}},
      {Form4->Image2, {-2, 141, 300, 5}},
      {Form4->Image5, {16, 162, 40, 56}},
      {Form4->bsSkinCheckGroup1, {64, 164, 153, 49}},
      {Form4->bsSkinCheckRadioBox1, {72, 181, 57, 25}},
      {Form4->bsSkinCheckRadioBox2, {149, 181, 52, 25}},
      {Form4->Image6, {-2, 227, 300, 5}},
      {Form4->Image7, {16, 238, 40, 56}},
      {Form4->bsSkinComboBox1, {64, 256, 145, 20}},
      {Form4->Image8, {-2, 296, 300, 5}},
  };
  for (const Placed& p : placed) {
    EXPECT_EQ(p.control->geometry(), p.place) << p.control->metaObject()->className();
    EXPECT_EQ(p.control->parentWidget(), Form4);
  }
  for (PictureBox* picture : {Form4->Image1, Form4->Image2, Form4->Image4, Form4->Image5, Form4->Image6,
                              Form4->Image7, Form4->Image8}) {
    // Each picture box is sized to its picture, so the drawn bitmaps must match the boxes they
    // fill.
    EXPECT_EQ(picture->picture().size(), picture->size());
  }
  const QImage& feather = Form4->Image4->picture();
  EXPECT_EQ(feather.pixel(0, 0), feather.pixel(0, feather.height() - 1))
      << "a feather stands on the colour the box leaves out";

  EXPECT_EQ(Form4->lbl2->text(), QStringLiteral("自动播放汉字") + QString(17, ' '));
  EXPECT_EQ(Form4->lbl2->pos(), QPoint(72, 77));
  EXPECT_EQ(Form4->lbl4->text(), QStringLiteral("更换背景音乐") + QString(22, ' '));
  EXPECT_EQ(Form4->lbl4->pos(), QPoint(72, 240));
  EXPECT_GT(Form4->lbl4->width(),
            Form4->lbl4->fontMetrics().horizontalAdvance(QStringLiteral("更换背景音乐")))
      << "the width follows the text, trailing spaces included";
  EXPECT_EQ(Form4->bsSkinButton1->text(), QStringLiteral("开 启  "));
  EXPECT_EQ(Form4->bsSkinCheckGroup1->title(), QStringLiteral("背景音乐开关"));
  EXPECT_EQ(Form4->bsSkinCheckRadioBox1->text(), QStringLiteral("开"));
  EXPECT_EQ(Form4->bsSkinCheckRadioBox2->text(), QStringLiteral("关"));
  EXPECT_FALSE(Form4->bsSkinCheckRadioBox1->isTristate());
  EXPECT_FALSE(Form4->bsSkinComboBox1->isEditable());
  EXPECT_EQ(Form4->bsSkinComboBox1->maxVisibleItems(), 8);

  // The check boxes lie on top of the frame: later siblings are drawn above.
  const auto siblings = Form4->children();
  EXPECT_LT(siblings.indexOf(Form4->bsSkinCheckGroup1), siblings.indexOf(Form4->bsSkinCheckRadioBox1));
  EXPECT_LT(siblings.indexOf(Form4->bsSkinCheckGroup1), siblings.indexOf(Form4->bsSkinCheckRadioBox2));
}

// One start-up scenario: the switch value, whether the movie file exists, which tracks lie in the
// music folder, and what is expected to follow.
struct StartCase {
  const char* name;
  int bg;
  bool musicMovie;
  std::vector<const char*> tracks;
  // What the music host is loaded with, in order: "" silence, "first" the
  // first listed track.
  std::vector<std::string> loads;
  // Each failed play attempt shows one notice. The counts therefore equal the loads the same
  // switch makes with the movie present: three when off, two when on.
  int notices;
};

TEST_F(SettingsWindowTest, MusicAtStartFollowsTheSwitchAndTheFirstListedTrack) {
  const std::vector<StartCase> cases{
      {"SwitchOnWithTracks", 1, true, {"b.mp3", "春 天&1.mp3", "a.mp3"}, {"", "first"}, 0},
      {"SwitchOffWithTracks", 0, true, {"b.mp3", "a.mp3"}, {"", "first", ""}, 0},
      {"SwitchOnWithoutTracks", 1, true, {}, {""}, 0},
      {"SwitchOffWithoutTracks", 0, true, {}, {""}, 0},
      {"MissingMovieSwitchOff", 0, false, {"b.mp3"}, {}, 3},
      {"MissingMovieSwitchOn", 1, false, {"b.mp3"}, {}, 2},
  };
  for (const StartCase& row : cases) {
    SCOPED_TRACE(row.name);
    // Every row starts from fresh windows, state, dialogs and data folder, so nothing from one row
    // leaks into the next.
    destroyWindows();
    appState = AppState{};
    dialogs.shown.clear();
    std::filesystem::remove_all(data / "database");
    // The remembered name is replaced by the first listed track when tracks exist, and is kept
    // when the folder has none.
    writeSettings("named-in-settings.mp3", row.bg);
    std::filesystem::create_directories(data / "database/M");
    if (row.musicMovie) {
      addMusicMovie();
    }
    addTracks(row.tracks);
    const std::vector<std::string> listed = tracksOnDisk();

    startProgram();

    const std::string first = listed.empty() ? std::string() : listed.front();
    std::vector<std::string> expected;
    for (const std::string& step : row.loads) {
      // Expected loads are built from the listed order, because the first track is whichever the
      // file system lists first.
      expected.push_back(step.empty() ? silence() : load(first));
    }
    EXPECT_EQ(musicLoads(), expected);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>(static_cast<std::size_t>(row.notices),
                                                           "应用程序背景音乐模块损坏，请重新安装"));
    EXPECT_EQ(appState.MusicFile, listed.empty() ? "named-in-settings.mp3" : first);
    EXPECT_EQ(appState.MusicOn, row.bg);
    std::vector<std::string> items;
    for (int i = 0; i < Form4->bsSkinComboBox1->count(); ++i) {
      items.push_back(Form4->bsSkinComboBox1->itemText(i).toStdString());
    }
    EXPECT_EQ(items, listed);
    // -1 is QComboBox's current index for an empty list.
    EXPECT_EQ(Form4->bsSkinComboBox1->currentIndex(), listed.empty() ? -1 : 0);
    expectTicks(true, false);  // as designed, whatever the switch says
  }
}

TEST_F(SettingsWindowTest, TrackChosenWhileOffIsRememberedAndPlayedByTheOnBox) {
  writeSettings("", 0);
  addMusicMovie();
  addTracks({"one.mp3", "two.mp3"});
  startProgram();
  Form4->show();
  const std::vector<std::string> listed = tracksOnDisk();
  forgetMusic();

  // With the switch off, the choice is loaded and then silenced at once, yet it is still stored as
  // the music file.
  Form4->bsSkinComboBox1->setCurrentIndex(1);
  EXPECT_EQ(appState.MusicFile, listed[1]);
  EXPECT_EQ(musicLoads(), (std::vector<std::string>{load(listed[1]), silence()}));

  forgetMusic();
  Form4->bsSkinComboBox1->setCurrentIndex(1);  // the entry already shown
  // QComboBox raises no change when the index is already current, so nothing reloads.
  EXPECT_TRUE(musicLoads().empty());

  // "开" is ticked as designed: the click plays the track, then unticks it.
  QTest::mouseClick(Form4->bsSkinCheckRadioBox1, Qt::LeftButton);
  EXPECT_EQ(musicLoads(), std::vector<std::string>{load(listed[1])});
  EXPECT_EQ(appState.MusicOn, 1);
  // After the click, neither box is ticked.
  expectTicks(false, false);

  // While on, a new choice plays at once and stays.
  forgetMusic();
  Form4->bsSkinComboBox1->setCurrentIndex(0);
  EXPECT_EQ(musicLoads(), std::vector<std::string>{load(listed[0])});
}

TEST_F(SettingsWindowTest, SwitchBoxesRunOnAnyPressAndTickOnlyOnALeftReleaseOverThem) {
  writeSettings("", 1);
  addMusicMovie();
  addTracks({"one.mp3"});
  startProgram();
  Form4->show();
  auto* on = Form4->bsSkinCheckRadioBox1;
  auto* off = Form4->bsSkinCheckRadioBox2;

  forgetMusic();
  // A right click still runs the off handler: the music goes silent and the switch turns off, yet
  // neither box ends up ticked.
  QTest::mouseClick(off, Qt::RightButton);
  EXPECT_EQ(musicLoads(), std::vector<std::string>{silence()});
  EXPECT_EQ(appState.MusicOn, 0);
  expectTicks(false, false);

  forgetMusic();
  // A left click runs the same handler and also ticks the box.
  QTest::mouseClick(off, Qt::LeftButton);
  EXPECT_EQ(musicLoads(), std::vector<std::string>{silence()});
  expectTicks(false, true);

  forgetMusic();
  QTest::mouseClick(on, Qt::LeftButton);
  EXPECT_EQ(musicLoads(), std::vector<std::string>{load("one.mp3")});
  EXPECT_EQ(appState.MusicOn, 1);
  expectTicks(true, false);

  // Pressed, then released away from the box: the handler ran, the tick stays.
  forgetMusic();
  // The press alone runs the handler; the release lands at (-10, -10), outside the box.
  QTest::mousePress(off, Qt::LeftButton);
  QTest::mouseRelease(off, Qt::LeftButton, {}, QPoint(-10, -10));
  EXPECT_EQ(musicLoads(), std::vector<std::string>{silence()});
  EXPECT_EQ(appState.MusicOn, 0);
  expectTicks(false, false);
}

TEST_F(SettingsWindowTest, AutoAdvanceButtonActsOnlyInCharacterModeEvenWithThePlayerHidden) {
  writeSettings("", 1);
  startProgram();
  Form4->show();
  // The player window is never shown in this test, so the button has to work on a hidden player.
  ASSERT_FALSE(Form3->isVisible());
  QPushButton* button = Form4->bsSkinButton1;

  // The button reads the player's window title to tell its mode. In 古诗 mode, neither the timer nor
  // the button text changes.
  Form3->setWindowTitle(QStringLiteral("古诗"));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(Form3->Timer1->isActive());
  EXPECT_EQ(button->text(), QStringLiteral("开 启  "));

  Form3->setWindowTitle(QStringLiteral("识字"));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(Form3->Timer1->isActive());
  EXPECT_EQ(button->text(), QStringLiteral("关 闭  "));

  // In another mode the running timer is left alone.
  Form3->setWindowTitle(QStringLiteral("识字 "));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(Form3->Timer1->isActive());

  Form3->setWindowTitle(QStringLiteral("识字"));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(Form3->Timer1->isActive());
  EXPECT_EQ(button->text(), QStringLiteral("开 启  "));
  EXPECT_FALSE(Form3->isVisible());
}

}  // namespace
