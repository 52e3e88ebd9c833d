// The end-to-end tests start the real program on the X display; the tests'
// own windows, built only to learn where the program lays things out, stay
// offscreen.
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/dialogs.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  Application application(argc, argv);
  RecordingDialogSink noModalBoxes;
  return RUN_ALL_TESTS();
}
