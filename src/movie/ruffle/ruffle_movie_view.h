#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "movie/movie_settings.h"
#include "movie/movie_view.h"
#include "movie/ruffle/movie_address.h"
#include "movie/ruffle/movie_request_policy.h"

class MoviePageBridge;
class QWebChannel;
class QWebEnginePage;
class QWebEngineView;

// A movie area that plays Flash movies with Ruffle in a web view.
//
// The web view is made only when the engine may start (after the first paint
// of the program, see whenMovieEngineMayStart) and its page needs a moment to
// load. What the program asks for meanwhile is kept: the last movie, whether
// it was stopped and the background colour, and given to the page when ready.
//
// Playing() answers from a cached value that the page updates (the page
// watches whether the stage still changes or sounds); it never waits.
class RuffleMovieView final : public MovieView {
  Q_OBJECT
 public:
  RuffleMovieView(QWidget* parent, MovieHostSettings settings, MovieFolders folders);
  ~RuffleMovieView() override;

  void Movie(const std::string& address) override;
  void Play() override;
  void Stop() override;
  void BackgroundColor(std::int32_t color) override;
  bool Playing() override { return playing_; }

  // Makes the web view now instead of when the engine may start.
  void startEngine();
  bool pageReady() const { return pageReady_; }
  // Null until the engine has started.
  QWebEnginePage* page() const;

 signals:
  void pageReadyChanged();
  void playingChanged(bool playing);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void onPageReady();
  void onReport(int generation, bool playing, int progress);
  void onFirstFrame(int generation) const;
  void setPlaying(bool playing);
  void sendSoon();
  void send();

  const MovieHostSettings settings_;
  const MovieFolders folders_;
  const MovieRequestPolicy policy_;
  QWebEngineView* view_ = nullptr;
  MoviePageBridge* bridge_ = nullptr;
  QWebChannel* channel_ = nullptr;
  bool pageReady_ = false;

  // What the program asked for last, and what of it the page has not seen.
  MovieSource movie_;
  bool movieChanged_ = false;
  bool stopped_ = true;
  std::optional<std::int32_t> background_;
  bool sendPending_ = false;
  // Counts the requests sent, so a report the page made before the latest
  // one is not taken for an answer to it.
  int generation_ = 0;
  bool playing_ = false;
};
