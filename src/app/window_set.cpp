/*
 * Holds the four window globals and their lifetime. runProgram builds the application and its
 * style, sets up per-user copies, creates the windows, runs the event loop, and destroys
 * everything afterwards, also after a failed creation.
 */
#include "app/window_set.h"

#include <exception>

#include "app/app_state.h"
#include "app/application.h"
#include "app/data_paths.h"
#include "app/dialogs.h"
#include "app/handler_guard.h"
#include "app/user_copies.h"
#include "lessons/player_window.h"
#include "windows/browser_window.h"
#include "windows/main_menu_window.h"
#include "windows/settings_window.h"
#include "windows/style.h"

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;

namespace {

template <typename Form>
bool createWindow(Form*& global) {
  // Only a failure of the constructor ends the creation. FormCreate runs guarded, so its failure
  // shows the box and true is still returned.
  try {
    global = new Form();
  } catch (const std::exception& error) {
    showErrorBox(error.what());
    return false;
  }
  // The global is already assigned here, so the creation handler can reach its own window through
  // it.
  guarded([&] { global->FormCreate(); });
  return true;
}

template <typename Form>
void destroyWindow(Form*& global) {
  delete global;
  global = nullptr;
}

// Runs after every window is deleted, so no window still reads these fields.
void releaseSharedState() {
  appState.CatalogueEntries.reset();
  appState.AppDir.clear();
  appState.MusicFile.clear();
  appState.MusicVolume.clear();
  appState.MusicChannel.clear();
  appState.CatalogueFile.clear();
  appState.LastLearned.clear();
}

}  // namespace

bool createWindows() {
  if (!createWindow(Form1)) {
    return false;
  }
  Form1->show();  // the main window is stored visible
  // && stops at the first failure and leaves the later globals null; destroyWindows skips them,
  // and deleting null does nothing.
  return createWindow(Form2) && createWindow(Form3) && createWindow(Form4);
}

void destroyWindows() {
  // Windows are hidden in reverse order of creation, and null ones are skipped.
  for (QWidget* window : {static_cast<QWidget*>(Form4), static_cast<QWidget*>(Form3),
                          static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form1)}) {
    if (window) {
      window->hide();
    }
  }
  destroyWindow(Form4);
  destroyWindow(Form3);
  destroyWindow(Form2);
  destroyWindow(Form1);
  releaseSharedState();
}

int runProgram(int argc, char** argv) {
  Application application(argc, argv);
  applyProgramStyle(application);
  usePerUserCopiesIfReadOnly(executableFolder());
  if (!createWindows()) {
    // Windows that were already built are destroyed before exit code 1 is returned.
    destroyWindows();
    return 1;
  }
  // The static exec runs the loop of the application object above, which lives until runProgram
  // returns.
  const int result = QApplication::exec();
  destroyWindows();
  return result;
}
