/*
 * Binds catalogue loading and item playback to the program's state, the main window's catalogue
 * document, the player window's page view, caption and movie, and the program's writing library.
 */
#include "lessons/program_lessons.h"

#include "app/app_state.h"
#include "app/window_set.h"
#include "lessons/item_playback.h"
#include "lessons/player_window.h"
#include "lessons/writing_library.h"
#include "movie/movie_view.h"
#include "windows/main_menu_window.h"

void LoadCataloguePage(const std::string& file, std::int32_t page) {
  LoadCataloguePage(appState, Form1->XMLDocument2, Form3->pageView(), file, page);
}

void PlayItem(std::int32_t position) {
  PlayItem(appState, Form3->windowTitle().toStdString(), *Form3->ShockwaveFlash1, programWritingLibrary(),
           position);
}
