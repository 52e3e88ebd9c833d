// The movie host's tests run on a real X display (xvfb-run) with one
// application object and one web engine for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

#include "movie/ruffle/movie_engine.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  prepareMovieEngine();
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
