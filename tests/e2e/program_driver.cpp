/*
 * Sets up and drives the end-to-end tests. ProgramCopy copies the built program into a fresh
 * mkdtemp folder and deletes that folder when it goes away. RunningProgram starts the copy's
 * executable on the real X display and appends its output to program.log in that scratch folder.
 * It then reaches the program's windows through the xdotool command and sendDeleteWindow.
 * placesFor builds the same windows in this process to learn click points, and it resets the
 * global appState around that work. waitUntil's 100 ms polling is what waitForWindow relies on.
 */
#include "program_driver.h"

#include <QFile>
#include <QPushButton>
#include <QThread>

#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/data_paths.h"
#include "app/screen.h"
#include "app/window_set.h"
#include "app/xml_document.h"
#include "lessons/item_pictures.h"
#include "lessons/player_window.h"
#include "window_close.h"
#include "windows/main_menu_window.h"
#include "windows/picture_box.h"
#include "windows/settings_window.h"

namespace fs = std::filesystem;

namespace e2e {

namespace {

// Waits up to 10 s for xdotool. If it hangs, this records a non-fatal failure, kills it and
// returns an empty string. Otherwise it returns standard output with the trailing newline trimmed.
QString runXdotool(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), arguments);
  if (!tool.waitForFinished(10000)) {
    ADD_FAILURE() << "xdotool did not answer: " << arguments.join(' ').toStdString();
    tool.kill();
    return {};
  }
  return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// Lets the test remove what it made read-only.
void makeOwnerWritable(const fs::path& root) {
  // Errors are ignored so that a missing or unreadable entry never throws from a destructor.
  std::error_code ignored;
  // The root needs owner access before the iterator can enter it.
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (fs::recursive_directory_iterator it(root, ignored), end; it != end; it.increment(ignored)) {
    fs::permissions(it->path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                    ignored);
    if (it->is_directory(ignored)) {
      // Directories also need exec so that remove_all can list and delete their entries.
      fs::permissions(it->path(), fs::perms::owner_exec, fs::perm_options::add, ignored);
    }
  }
}

}  // namespace

ProgramCopy::ProgramCopy(const fs::path& builtFolder) {
  std::string pattern = (fs::temp_directory_path() / "pellavo-e2e-XXXXXX").string();
  // mkdtemp replaces the XXXXXX inside pattern's buffer, so pattern becomes the real path. On
  // failure only a test failure is added.
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a scratch folder";
  }
  root_ = pattern;
  folder_ = root_ / "program";
  // The copy throws on error, and copy_symlinks keeps links as links rather than copying their
  // targets.
  fs::copy(builtFolder, folder_, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  std::error_code ignored;
  // What runs of the build tree wrote stays out of the copy.
  fs::remove(folder_ / "database" / "w" / "writing", ignored);
}

ProgramCopy::~ProgramCopy() {
  // Permissions come back first, or remove_all would fail on folders a test made read-only.
  makeOwnerWritable(root_);
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

RunningProgram::RunningProgram(const ProgramCopy& copy, const QProcessEnvironment& extra) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));  // the real X display, not offscreen
  if (::geteuid() == 0) {
    // The web engine's sandbox will not run as root.
    environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
  }
  // Inserted last, so the caller's variables override the inherited ones.
  environment.insert(extra);
  process_.setProcessEnvironment(environment);
  // What the program prints goes to a file beside the copy, for the failure
  // message: nothing here reads its pipes while it runs.
  logFile_ = QString::fromStdString((copy.folder().parent_path() / "program.log").string());
  process_.setProcessChannelMode(QProcess::MergedChannels);
  process_.setStandardOutputFile(logFile_, QIODevice::Append);
  process_.setWorkingDirectory(QString::fromStdString(copy.folder().string()));
  process_.start(QString::fromStdString((copy.folder() / "pellavo").string()), {});
  // A failed start adds only a failure; the destructor still checks the state before killing.
  if (!process_.waitForStarted(10000)) {
    ADD_FAILURE() << "the program did not start: " << process_.errorString().toStdString();
  }
}

RunningProgram::~RunningProgram() {
  if (process_.state() != QProcess::NotRunning) {
    process_.kill();
    process_.waitForFinished(10000);
  }
}

QString RunningProgram::waitForWindow(const QString& title, std::chrono::milliseconds timeout) {
  // Qt replaces a window's X window once the web engine's view inside it
  // starts, so a window counts as shown only when the same one has stayed
  // for a while; a click sent to the one before would be lost.
  constexpr auto steady = std::chrono::milliseconds(1500);
  // Holds the id last seen. since marks when it first appeared, and it restarts whenever the id
  // changes.
  QString found;
  auto since = std::chrono::steady_clock::now();
  // The result of waitUntil is ignored; found is returned as it stands when polling stops.
  waitUntil(
      [&] {
        const QString ids =
            runXdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                        QLatin1Char('^') + title + QLatin1Char('$')});
        // With several matches, only the first id is used. For example, "123\n456" gives "123".
        const QString current = ids.section(QLatin1Char('\n'), 0, 0);
        if (current != found) {
          found = current;
          since = std::chrono::steady_clock::now();
        }
        return !found.isEmpty() && std::chrono::steady_clock::now() - since >= steady;
      },
      timeout);
  return found;
}

void RunningProgram::click(const QString& window, QPoint point) {
  // A single call moves the pointer relative to the window and then clicks the left button.
  runXdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(point.x()),
              QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void RunningProgram::askToClose(const QString& window) {
  // xdotool prints ids in decimal, which toULong parses. A string that is not a number gives 0.
  EXPECT_TRUE(sendDeleteWindow(window.toULong())) << "no X display to send the close to";
}

bool RunningProgram::waitForExit(std::chrono::milliseconds timeout) {
  return process_.waitForFinished(static_cast<int>(timeout.count()));
}

void RunningProgram::killNow() {
  process_.kill();
  process_.waitForFinished(10000);
}

QString RunningProgram::output() {
  QFile log(logFile_);
  return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(4000)) : QString();
}

namespace {

QPoint centreIn(const QWidget* widget, const QWidget* window) {
  // QRect::center rounds down from right = left + width - 1. A widget at (100, 50) of size 80 x 40
  // therefore gives (139, 69).
  return widget->mapTo(window, widget->rect().center());
}

}  // namespace

Places placesFor(const ProgramCopy& copy, QSize screen) {
  // The trailing slash is kept. The override and a fresh appState make the windows read the copy's
  // data.
  overrideExecutableFolder(copy.folder().string() + "/");
  appState = AppState{};
  Places places;
  {
    // Scoped so that the windows are built and destroyed while the screen size is overridden.
    ScreenSizeOverride size(screen);
    EXPECT_TRUE(createWindows());
    places = {.characterTile = centreIn(Form1->Image8, Form1),
              .nextItem = centreIn(Form3->Image3, Form3),
              .nextPage = centreIn(Form3->bsSkinButton8, Form3),
              .playerSettings = centreIn(Form3->bsSkinButton2, Form3),
              .musicOn = centreIn(Form4->bsSkinCheckRadioBox1, Form4)};
    destroyWindows();
  }
  // Clears the override and the state so that later code starts clean.
  overrideExecutableFolder({});
  appState = AppState{};
  return places;
}

void resetProgress(const fs::path& settings) {
  xml::Document document;
  document.loadFromFile(settings);
  // The progress group is the root's second child.
  xml::Node progress = document.documentElement().childNodes().at(1);
  progress.child("xp").setText("0");
  progress.child("bg").setText("0");
  progress.child("xzi").setText("");
  document.saveToFile(settings);
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // done runs before any sleep or deadline check. It is called at least once, even with a zero
  // timeout, and the wait can run past the deadline by one 100 ms sleep plus one call.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    QThread::msleep(100);
  }
  return true;
}

}  // namespace e2e
