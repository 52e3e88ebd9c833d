// The main window's part in the settings file, as the running program does it:
// the read while the main window is created and the writes when it closes.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/settings_file.h"
#include "support/program_fixture.h"

namespace {

constexpr const char* SettingsFile = "database/X/config.xml";

std::string settings(const std::string& xp, const std::string& bg, const std::string& xzi = "") {
  return "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<c>\n  <m>\n    <music>a.mp3</music>\n"
         "    <musicdaxiao>80</musicdaxiao>\n    <shengdao>0</shengdao>\n  </m>\n  <p>\n"
         "    <wx>all.xml</wx>\n    <xp>" +
         xp + "</xp>\n    <bg>" + bg + "</bg>\n    " + (xzi.empty() ? "<xzi/>" : "<xzi>" + xzi + "</xzi>") +
         "\n  </p>\n</c>\n";
}

class MainMenuSettingsTest : public ProgramFixture {
 protected:
  // A character catalogue of two pages: entry i is titled "字" and i.
  void writeCharacterCatalogue(int entries) {
    std::string catalogue = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<list>\n";
    for (int i = 0; i < entries; ++i) {
      catalogue += "<e><title>字" + std::to_string(i) + "</title><bx>" + std::to_string(i) + "</bx></e>\n";
    }
    data.write("database/w/all.xml", catalogue + "</list>\n");
  }

  // Closing the main window as its frame's close command does.
  static bool closeMainWindow() { return Form1->close(); }

  void restartProgram() {
    destroyWindows();
    appState = AppState{};
    startProgram();
  }
};

TEST_F(MainMenuSettingsTest, FailedReadEndsTheCreationBeforeTheLabel) {
  data.write(SettingsFile, settings("x", "1", "\xC8\xCB"));  // 人 in GB2312
  startProgram();

  ASSERT_FALSE(dialogs.errors().empty());
  EXPECT_EQ(dialogs.errors().front(), "'x' is not a valid integer value.");
  EXPECT_EQ(appState.CatalogueFile, "all.xml");
  EXPECT_EQ(appState.LastLearned, "");
  // The label keeps its designed text: the label step never ran.
  EXPECT_NE(Form1->bsSkinLabel1->text(), QStringLiteral("开始学习神奇汉字."));
  EXPECT_EQ(Form1->size(), QSize(790, 535));
}

TEST_F(MainMenuSettingsTest, CloseOutsideCharacterModeWritesOnlyTheSwitch) {
  data.write(SettingsFile, settings("3", "1"));
  startProgram();
  Form3->setWindowTitle(QStringLiteral("古诗"));
  appState.MusicOn = 0;

  EXPECT_TRUE(closeMainWindow());

  EXPECT_EQ(data.read(SettingsFile), settings("3", "0"));
}

TEST_F(MainMenuSettingsTest, MainWindowClosesEvenWhenTheSettingsCannotBeWritten) {
  data.write(SettingsFile, settings("3", "1"));
  startProgram();
  std::filesystem::permissions(data / SettingsFile, std::filesystem::perms::owner_read);
  dialogs.shown.clear();

  EXPECT_TRUE(closeMainWindow());

  EXPECT_FALSE(Form1->isVisible());
  ASSERT_EQ(dialogs.errors().size(), 1u);
  EXPECT_TRUE(dialogs.errors().front().starts_with("Cannot create file")) << dialogs.errors().front();
  EXPECT_EQ(data.read(SettingsFile), settings("3", "1"));
}

// Row 7 chosen on page 2 is remembered as row 7, and the next start opens
// character mode on page 1 with row 7 selected.
TEST_F(MainMenuSettingsTest, StudyPositionSurvivesARestart) {
  data.write(SettingsFile, settings("0", "1"));
  writeCharacterCatalogue(510);
  startProgram();

  Form1->Image8Click();
  ASSERT_EQ(Form3->windowTitle(), QStringLiteral("识字"));
  Form3->bsSkinButton8Click();
  ASSERT_EQ(appState.CurrentPage, 2);
  Form3->bsSkinListView1->selectPosition(7);
  ASSERT_EQ(Form3->bsSkinListView1->item(7)->text(), QStringLiteral("字507"));

  EXPECT_TRUE(closeMainWindow());
  EXPECT_EQ(data.read(SettingsFile), settings("7", "1",
                                              "\xD7\xD6"
                                              "507"));  // 字 in GB2312

  restartProgram();
  EXPECT_EQ(appState.LastIndex, 7);
  EXPECT_EQ(Form1->bsSkinLabel1->text(), QStringLiteral("上一次学习到:字507   "));
  Form1->Image8Click();
  EXPECT_EQ(appState.CurrentPage, 1);
  EXPECT_EQ(Form3->bsSkinListView1->selectedPosition(), 7);
  EXPECT_EQ(Form3->bsSkinListView1->item(7)->text(), QStringLiteral("字7"));
}

}  // namespace
