#include "windows/main_menu_window.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "app/app_state.h"
#include "app/data_paths.h"
#include "app/handler_guard.h"
#include "movie/movie_view.h"

TForm1::TForm1() : ShockwaveFlash1(createMovieView(this, musicMovieSettings())) {
  setWindowTitle(ApplicationTitle);
  resize(790, 535);
  ShockwaveFlash1->setGeometry(0, 0, 0, 0);
}

void TForm1::FormCreate() {
  appState.AppDir = executableFolder();
  appState.PlayerShownOnce = false;
}

bool TForm1::FormCloseQuery() { return true; }

void TForm1::FormClose() {}

void TForm1::closeEvent(QCloseEvent* event) {
  bool canClose = true;
  guarded([&] { canClose = FormCloseQuery(); });
  if (!canClose) {
    event->ignore();
    return;
  }
  guarded([&] { FormClose(); });
  event->accept();
  QCoreApplication::quit();
}
