#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct AppState;
namespace xml {
class Document;
}

// The settings file keeps the music settings, the music switch and the study
// position in character mode from one run to the next. The program reads it
// by one spelling of its folder and writes it by the other; folder names
// match without regard to case, so both are the same file.
inline constexpr const char* SettingsReadPath = "database\\X\\config.xml";
inline constexpr const char* SettingsWritePath = "database\\x\\config.xml";

// Loads the music movie; the settings read calls it once with an empty track.
using MusicStarter =
    std::function<void(const std::string& track, const std::string& volume, const std::string& channel)>;

// The read at start, into state through document: the music group (root child
// 0), the music step while the switch is still off, then the progress group
// (root child 1). Each field is stored as soon as it is read, so a failure
// leaves exactly the fields before it. Missing leaves are added to the loaded
// document only; the file is never saved here.
void readSettings(AppState& state, xml::Document& document, const MusicStarter& startMusic);

// The row of the player's list that was selected at close.
struct StudyPosition {
  std::string playerCaption;  // the content mode
  std::int32_t selectedRow;   // -1: none
  std::string rowCaption;
};

// The close query's write: in character mode with a selected row, reloads the
// file, stores the row in LastIndex and LastLearned, and saves xp, xzi and wx.
// Otherwise does nothing.
void writeStudyPosition(AppState& state, xml::Document& document, const StudyPosition& position);

// The close handler's write: reloads the file and saves bg.
void writeMusicSwitch(const AppState& state, xml::Document& document);
