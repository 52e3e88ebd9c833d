#pragma once

#include <QWidget>

#include <functional>

#include "movie/movie_host.h"
#include "movie/movie_settings.h"
#include "movie/recording_movie_host.h"

// A movie area on a window: a widget that is also the movie host.
class MovieView : public QWidget, public MovieHost {
  Q_OBJECT
 public:
  using QWidget::QWidget;
};

// The movie area tests use: an empty widget that records every call.
class RecordingMovieView final : public MovieView {
  Q_OBJECT
 public:
  RecordingMovieView(QWidget* parent, MovieHostSettings settings);

  void Movie(const std::string& address) override { recorder.Movie(address); }
  void Play() override { recorder.Play(); }
  void Stop() override { recorder.Stop(); }
  void BackgroundColor(std::int32_t color) override { recorder.BackgroundColor(color); }
  bool Playing() override { return recorder.Playing(); }

  RecordingMovieHost recorder;
  const MovieHostSettings settings;
};

// Windows create their movie areas through this factory, so the program can
// install the real player and tests the recording one. The default records.
using MovieViewFactory = std::function<MovieView*(QWidget* parent, const MovieHostSettings& settings)>;
void setMovieViewFactory(MovieViewFactory factory);
MovieView* createMovieView(QWidget* parent, const MovieHostSettings& settings);
