#include "app/settings_file.h"

#include "app/app_state.h"
#include "app/data_paths.h"
#include "app/integer_text.h"
#include "app/xml_document.h"
#include "lessons/item_playback.h"

namespace {

constexpr long long MusicGroup = 0;
constexpr long long ProgressGroup = 1;

xml::Node rootChild(const xml::Document& document, long long position) {
  return document.documentElement().childNodes().at(position);
}

// The file is reloaded before every use, so each step starts from what is on
// disk now, changes made by others while the program ran included.
xml::Node reloadedProgressGroup(const AppState& state, xml::Document& document) {
  document.loadFromFile(resolveDataPath(state.AppDir + SettingsReadPath));
  return rootChild(document, ProgressGroup);
}

void save(const AppState& state, const xml::Document& document) {
  document.saveToFile(resolveDataPath(state.AppDir + SettingsWritePath));
}

}  // namespace

void readSettings(AppState& state, xml::Document& document, const MusicStarter& startMusic) {
  document.loadFromFile(resolveDataPath(state.AppDir + SettingsReadPath));

  xml::Node music = rootChild(document, MusicGroup);
  state.MusicFile = music.child("music").text();
  state.MusicVolume = music.child("musicdaxiao").text();
  state.MusicChannel = music.child("shengdao").text();
  // The switch is read only below, so at this point it is still off and the
  // music movie is loaded without a track on every start.
  if (state.MusicOn == 0) {
    startMusic("", state.MusicVolume, state.MusicChannel);
  }

  xml::Node progress = rootChild(document, ProgressGroup);
  state.CatalogueFile = progress.child("wx").text();
  state.LastIndex = parseInteger(progress.child("xp").text());
  state.MusicOn = parseInteger(progress.child("bg").text());
  state.LastLearned = progress.child("xzi").text();
}

void writeStudyPosition(AppState& state, xml::Document& document, const StudyPosition& position) {
  if (position.selectedRow < 0 || position.playerCaption != CharacterMode) {
    return;
  }
  xml::Node progress = reloadedProgressGroup(state, document);
  state.LastIndex = position.selectedRow;
  state.LastLearned = position.rowCaption;
  progress.child("xp").setText(std::to_string(state.LastIndex));
  progress.child("xzi").setText(state.LastLearned);
  progress.child("wx").setText(state.CatalogueFile);
  save(state, document);
}

void writeMusicSwitch(const AppState& state, xml::Document& document) {
  xml::Node progress = reloadedProgressGroup(state, document);
  progress.child("bg").setText(std::to_string(state.MusicOn));
  save(state, document);
}
