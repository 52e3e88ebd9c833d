/*
 * Tests createWindows and destroyWindows around the four global windows Form1 to Form4: their
 * captions, which are visible at start, and the shared opacity of the browser and settings
 * windows. It checks that closing a side window only hides it and that closing Form1 ends the
 * event loop.
 */
#include "app/window_set.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/data_paths.h"
#include "app/dialogs.h"
#include "lessons/player_window.h"
#include "windows/browser_window.h"
#include "windows/main_menu_window.h"
#include "windows/settings_window.h"

namespace {

class WindowSet : public testing::Test {
 protected:
  void SetUp() override {
    // appState is global; clearing it first lets the test see only what createWindows itself sets,
    // such as AppDir.
    appState = AppState{};
    ASSERT_TRUE(createWindows());
  }
  void TearDown() override { destroyWindows(); }
  RecordingDialogSink dialogs;
};

TEST_F(WindowSet, CreatesFourWindowsWithTheirCaptionsAndShowsOnlyTheMainOne) {
  ASSERT_TRUE(Form1 && Form2 && Form3 && Form4);
  EXPECT_EQ(Form1->windowTitle(), "Pellavo");
  EXPECT_EQ(Form2->windowTitle(), "浏览器");
  EXPECT_EQ(Form3->windowTitle(), "播放");
  EXPECT_EQ(Form4->windowTitle(), "设置面板");
  EXPECT_TRUE(Form1->isVisible());
  EXPECT_FALSE(Form2->isVisible() || Form3->isVisible() || Form4->isVisible());
  EXPECT_EQ(Form2->windowOpacity(), Form4->windowOpacity());
  EXPECT_NEAR(Form2->windowOpacity(), 230.0 / 255.0, 0.01);
}

TEST_F(WindowSet, AppDirIsTheExecutablesFolderWithATrailingSeparator) {
  EXPECT_EQ(appState.AppDir, executableFolder());
  EXPECT_EQ(appState.AppDir.back(), '/');
  EXPECT_FALSE(appState.PlayerShownOnce);
  EXPECT_EQ(appState.CurrentPage, 0);
}

TEST_F(WindowSet, ClosingASideWindowOnlyHidesIt) {
  // The casts give the braced list one element type so it can become an initializer_list of
  // QWidget pointers.
  for (QWidget* side : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3),
                        static_cast<QWidget*>(Form4)}) {
    side->show();
    EXPECT_TRUE(side->close());
    EXPECT_FALSE(side->isVisible());
  }
  EXPECT_TRUE(Form1->isVisible());
}

TEST_F(WindowSet, ClosingTheMainWindowEndsTheMessageLoopWhateverElseIsShown) {
  Form3->show();
  Form4->show();
  // The close is queued so it runs once exec has started; exec must return 0 even though Form3 and
  // Form4 are still shown.
  QTimer::singleShot(0, [] { Form1->close(); });
  QTimer safety;
  safety.setSingleShot(true);
  // If the loop has not ended within five seconds, the safety timer ends it with 99, so the test
  // fails instead of hanging.
  QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  safety.start(5000);
  EXPECT_EQ(QApplication::exec(), 0);
}

}  // namespace
