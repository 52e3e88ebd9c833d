/*
 * Creates movie areas through one replaceable factory. Every createMovieView call goes through it,
 * and by default it builds recording views.
 */
#include "movie/movie_view.h"

#include <utility>

RecordingMovieView::RecordingMovieView(QWidget* parent, MovieHostSettings movieSettings)
    : MovieView(parent), settings(std::move(movieSettings)) {}

namespace {
MovieViewFactory& currentFactory() {
  // This stays the default until setMovieViewFactory replaces it. A replacement only affects views
  // created after it.
  static MovieViewFactory factory = [](QWidget* parent, const MovieHostSettings& settings) {
    return new RecordingMovieView(parent, settings);
  };
  return factory;
}
}  // namespace

void setMovieViewFactory(MovieViewFactory factory) { currentFactory() = std::move(factory); }

MovieView* createMovieView(QWidget* parent, const MovieHostSettings& settings) {
  return currentFactory()(parent, settings);
}
