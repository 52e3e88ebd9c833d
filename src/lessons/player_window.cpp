#include "lessons/player_window.h"

#include <QShowEvent>

#include "movie/movie_view.h"

TForm3::TForm3() : ShockwaveFlash1(createMovieView(this, playerMovieSettings())) {
  setWindowTitle(QStringLiteral("播放"));
}

void TForm3::FormCreate() {}

void TForm3::showEvent(QShowEvent* event) { QWidget::showEvent(event); }

void TForm3::hideEvent(QHideEvent* event) { QWidget::hideEvent(event); }
