/*
 * Plays background music: once the music movie is found on disk, it is loaded into Form1's hidden
 * movie host with the track, volume and channel in its address, then started.
 */
#include "windows/music.h"

#include "app/app_state.h"
#include "app/data_paths.h"
#include "app/dialogs.h"
#include "app/window_set.h"
#include "movie/movie_view.h"
#include "windows/main_menu_window.h"

bool PlayMusic(const std::string& track, const std::string& volume, const std::string& channel) {
  if (!fileExists(appState.AppDir + "database\\M\\music.swf")) {
    showMessageDialog(MusicMovieMissingMessage);
    return false;
  }
  Form1->ShockwaveFlash1->Movie(musicMovieAddress(appState.AppDir, track, volume, channel));
  Form1->ShockwaveFlash1->Play();
  return true;
}
