#pragma once

#include <string>

// The stored settings of a movie area.
struct MovieHostSettings {
  bool startOnLoad;
  bool loop;
  bool contextMenu;
  std::string quality;
  std::string scale;      // "ExactFit": stretched; "ShowAll": letterboxed
  std::string alignment;  // "" centred, "B" bottom, ...
  std::string windowMode;
  bool fullScreenAllowed;
};

// The player window's movie area and the main window's hidden music host.
const MovieHostSettings& playerMovieSettings();
const MovieHostSettings& musicMovieSettings();
