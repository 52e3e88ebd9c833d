/*
 * Prepares the movie engine and installs the real movie and web views, then runs the program and
 * returns its exit code.
 */
#include "app/window_set.h"
#include "movie/ruffle/movie_engine.h"
#include "windows/web_engine_view.h"

int main(int argc, char** argv) {
  prepareMovieEngine();
  installRuffleMovieViews();
  installRealWebView();
  return runProgram(argc, argv);
}
