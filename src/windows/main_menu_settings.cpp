// The main window's part in the settings file: the read while it is created
// and the two writes while it closes.
#include <QListWidgetItem>

#include "app/app_state.h"
#include "app/handler_guard.h"
#include "app/settings_file.h"
#include "app/window_set.h"
#include "lessons/player_window.h"
#include "windows/main_menu_window.h"
#include "windows/music.h"

void TForm1::readSettingsFile() {
  readSettings(appState, XMLDocument1,
               [](const std::string& track, const std::string& volume, const std::string& channel) {
                 PlayMusic(track, volume, channel);
               });
}

void TForm1::writeProgress() {
  // The player's list and caption keep their last state while it is hidden.
  StudyPosition position{Form3->windowTitle().toStdString(), Form3->bsSkinListView1->selectedPosition(), {}};
  if (position.selectedRow >= 0) {
    position.rowCaption = Form3->bsSkinListView1->item(position.selectedRow)->text().toStdString();
  }
  writeStudyPosition(appState, XMLDocument1, position);
}

void TForm1::writeMusicSwitch() { ::writeMusicSwitch(appState, XMLDocument1); }

bool TForm1::FormCloseQuery() {
  // A settings file that cannot be written is reported, but must not keep
  // the program from ending.
  guarded([this] { writeProgress(); });
  return true;
}

void TForm1::FormClose() { writeMusicSwitch(); }
