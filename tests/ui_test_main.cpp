// Window tests run under Qt's offscreen platform with one application object
// for the whole run, and record dialogs instead of opening them.
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/dialogs.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  Application application(argc, argv);
  RecordingDialogSink noModalBoxes;  // tests install their own sink on top of this one
  return RUN_ALL_TESTS();
}
