#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/app_state.h"
#include "app/data_paths.h"
#include "app/dialogs.h"
#include "app/screen.h"
#include "app/window_set.h"
#include "lessons/player_window.h"
#include "movie/movie_view.h"
#include "support/temp_folder.h"
#include "windows/browser_window.h"
#include "windows/main_menu_window.h"
#include "windows/settings_window.h"

// The whole program's window set on a scratch data folder, under the offscreen
// platform, with the recording movie hosts and a recording dialog sink.
// Write the data files a test needs in SetUpData() (or before startProgram()),
// then call startProgram().
class ProgramFixture : public testing::Test {
 protected:
  void SetUp() override {
    appState = AppState{};
    overrideExecutableFolder(data.path());
  }
  void TearDown() override {
    destroyWindows();
    overrideExecutableFolder({});
  }

  // Creates the four windows as start-up does, for the given screen size.
  void startProgram(QSize screen = QSize(1024, 768)) {
    ScreenSizeOverride size(screen);
    ASSERT_TRUE(createWindows());
  }

  static RecordingMovieHost& playerMovie() {
    return static_cast<RecordingMovieView*>(Form3->ShockwaveFlash1)->recorder;
  }
  static RecordingMovieHost& musicMovie() {
    return static_cast<RecordingMovieView*>(Form1->ShockwaveFlash1)->recorder;
  }

  TempFolder data;  // stands where the executable's folder would be
  RecordingDialogSink dialogs;
};
