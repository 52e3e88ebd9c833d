#include "lessons/player_window.h"

#include "movie/movie_view.h"

TForm3::TForm3() : ShockwaveFlash1(createMovieView(this, playerMovieSettings())) {
  setWindowTitle(QStringLiteral("播放"));
}

void TForm3::FormCreate() {}
