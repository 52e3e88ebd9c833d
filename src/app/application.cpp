#include "app/application.h"

#include "app/app_state.h"
#include "app/handler_guard.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(ApplicationTitle);
  setApplicationDisplayName(ApplicationTitle);
  // Only the main window's close ends the program; the others just hide.
  setQuitOnLastWindowClosed(false);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  guarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}
