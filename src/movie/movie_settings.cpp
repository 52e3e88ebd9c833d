/*
 * Two fixed settings sets, each built once on the first call and then shared by reference: a
 * stretched, bottom-aligned movie area that may go full screen, and a looping, letterboxed host
 * with its context menu on.
 */
#include "movie/movie_settings.h"

const MovieHostSettings& playerMovieSettings() {
  // A function-local static, so every call returns a reference to this same object.
  static const MovieHostSettings settings{
      .startOnLoad = true,
      .loop = false,
      .contextMenu = false,
      .quality = "AutoHigh",
      .scale = "ExactFit",
      .alignment = "B",
      .windowMode = "Window",
      .fullScreenAllowed = true,
  };
  return settings;
}

const MovieHostSettings& musicMovieSettings() {
  static const MovieHostSettings settings{
      .startOnLoad = true,
      .loop = true,
      .contextMenu = true,
      .quality = "High",
      .scale = "ShowAll",
      .alignment = "",
      .windowMode = "Window",
      .fullScreenAllowed = false,
  };
  return settings;
}
