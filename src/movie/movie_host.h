#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What the windows need of a Flash movie player. Two implementations: the
// real one (Ruffle in a web view) and a recording one for tests.
class MovieHost {
 public:
  using ProgressHandler = std::function<void(int percentLoaded)>;

  MovieHost() = default;
  MovieHost(const MovieHost&) = delete;
  MovieHost& operator=(const MovieHost&) = delete;
  virtual ~MovieHost() = default;

  // Loads the movie at address (UTF-8): AppDir + a relative path with
  // backslashes and an optional "?name=value&..." query, a bare file name, or
  // a web address. The new movie replaces the old one and, by the stored
  // setting "start on load", starts by itself.
  virtual void Movie(const std::string& address) = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  // 0xRRGGBB drawn behind the movie.
  virtual void BackgroundColor(std::int32_t color) = 0;
  // True while the movie still runs (animates or sounds).
  virtual bool Playing() = 0;

  void OnProgress(ProgressHandler handler) { onProgress_ = std::move(handler); }

 protected:
  void reportProgress(int percentLoaded) const {
    if (onProgress_) {
      onProgress_(percentLoaded);
    }
  }

 private:
  ProgressHandler onProgress_;
};

inline constexpr std::int32_t White = 0xFFFFFF;
