#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace xml {
class NodeList;
}

// The state the four windows share. Texts are UTF-8. Everything starts empty
// or 0; the settings file fills seven fields while the main window is created.
struct AppState {
  std::string AppDir;  // the executable's folder, ending with a separator
  std::string MusicFile;
  std::string MusicVolume;
  std::string MusicChannel;
  std::int32_t MusicOn = 0;
  std::int32_t LastIndex = 0;
  std::string CatalogueFile;
  std::string LastLearned;
  // The root's child nodes of the open catalogue. Keeps its document alive
  // for as long as the reference is held.
  std::shared_ptr<const xml::NodeList> CatalogueEntries;
  bool PlayerShownOnce = false;
  std::int32_t CurrentPage = 0;
  std::int32_t PageCount = 0;
};

// The one instance the windows use. Logic that can be tested without a
// screen takes an AppState& instead.
extern AppState appState;

// Entries of a catalogue page; item playback turns a list position back into
// a catalogue index with it.
inline constexpr std::int32_t PageSize = 500;

// The application title: task-bar text and caption of every message box.
inline constexpr const char* ApplicationTitle = "Pellavo";
