#pragma once

#include <string>
#include <vector>

#include "movie/movie_host.h"

// A movie host that only remembers what it was asked, in order. Tests check
// the calls a handler made; `playing` is what Playing() answers.
class RecordingMovieHost : public MovieHost {
 public:
  struct Call {
    std::string operation;  // "Movie", "Play", "Stop", "BackgroundColor", "Playing"
    std::string argument;   // the address, or the colour in decimal
    bool operator==(const Call&) const = default;
  };

  void Movie(const std::string& address) override;
  void Play() override;
  void Stop() override;
  void BackgroundColor(std::int32_t color) override;
  bool Playing() override;

  // The calls that changed the movie (Playing reads left out).
  std::vector<Call> commands() const;
  const std::string& movie() const { return movie_; }
  void simulateProgress(int percentLoaded) const { reportProgress(percentLoaded); }

  std::vector<Call> calls;
  bool playing = false;

 private:
  std::string movie_;
};
