#pragma once

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

// Drives the real program under the X server named by DISPLAY the way a
// person does: it starts the executable, finds windows by their titles,
// clicks with the pointer and closes the main window as a window manager's
// close button would.
namespace e2e {

// A copy of the built program folder (executable, data folder, writing.dll,
// Ruffle's files) that a test may change and the program may write.
class ProgramCopy {
 public:
  explicit ProgramCopy(const std::filesystem::path& builtFolder);
  ProgramCopy(const ProgramCopy&) = delete;
  ProgramCopy& operator=(const ProgramCopy&) = delete;
  ~ProgramCopy();

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path operator/(const std::string& relative) const { return folder_ / relative; }

 private:
  std::filesystem::path root_;
  std::filesystem::path folder_;
};

class RunningProgram {
 public:
  RunningProgram(const ProgramCopy& copy, const QProcessEnvironment& extra = {});
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  ~RunningProgram();

  // The visible window with exactly this title; empty when none shows in time.
  QString waitForWindow(const QString& title, std::chrono::milliseconds timeout = std::chrono::seconds(60));
  // A left click at a point given in the window's own coordinates.
  void click(const QString& window, QPoint point);
  // Asks the window to close, as its close button would (WM_DELETE_WINDOW).
  void askToClose(const QString& window);
  bool waitForExit(std::chrono::milliseconds timeout);
  void killNow();  // SIGKILL, no chance to tidy up
  int exitCode() const { return process_.exitCode(); }
  qint64 pid() const { return process_.processId(); }
  // The end of what the program has printed so far.
  QString output();

 private:
  QProcess process_;
  QString logFile_;
};

// Where the program lays out what the tests click, each in its window's own
// coordinates, worked out by building the same windows for the same screen,
// offscreen, on the copy's data folder.
struct Places {
  QPoint characterTile;   // main menu: 识字
  QPoint nextItem;        // player: the next-item picture
  QPoint nextPage;        // player: "下一页 "
  QPoint playerSettings;  // player: "设置"
  QPoint musicOn;         // settings window: "开"
};
Places placesFor(const ProgramCopy& copy, QSize screen);

// Sets the settings file's progress to no card yet and the music off (no
// sound in a test), keeping its encoding.
void resetProgress(const std::filesystem::path& settings);

// Polls until done() holds; false when the time runs out first.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

}  // namespace e2e
