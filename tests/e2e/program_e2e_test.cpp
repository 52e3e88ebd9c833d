// The real program from the build folder, used as a child would use it, under
// Xvfb: tiles and buttons are clicked where the program's own layout puts
// them on a 1024 x 768 screen, and what the program leaves on disk is checked
// afterwards.
#include <gtest/gtest.h>

#include <QThread>

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "app/app_state.h"
#include "app/data_paths.h"
#include "app/settings_file.h"
#include "app/xml_document.h"
#include "lessons/pe_resources.h"
#include "lessons/writing_library.h"
#include "program_driver.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using e2e::ProgramCopy;
using e2e::RunningProgram;
using e2e::waitUntil;

const QSize Screen(1024, 768);  // the Xvfb screen the test runs on

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The character catalogue and the cards' animations, as the program reads them.
class Cards {
 public:
  explicit Cards(const ProgramCopy& copy)
      : library_(*pe::ResourceImage::open(readFile(copy / "writing.dll"))) {
    catalogue_.loadFromFile(copy / "database/w/all.xml");
  }
  std::string title(long long index) const { return field(index, "title"); }
  std::string animation(long long index) const {
    const std::u16string name = QString::fromStdString(field(index, "bx")).toStdU16String();
    const auto found = library_.find(pe::RcDataType, *pe::resourceNameFromText(name));
    return found ? std::string(*found) : std::string();
  }
  long long count() const {
    return static_cast<long long>(catalogue_.documentElement().childNodes().count());
  }

 private:
  std::string field(long long index, const char* name) const {
    const long long wrapped = index % count();  // the catalogue may be repeated, see repeatCatalogue
    return catalogue_.documentElement().childNodes().at(wrapped).child(name).text();
  }
  xml::Document catalogue_;
  pe::ResourceImage library_;
};

// Repeats the cards so the catalogue has more than one page.
void repeatCatalogue(const ProgramCopy& copy, int times) {
  const fs::path file = copy / "database/w/all.xml";
  const std::string text = readFile(file);
  const auto open = text.find("<cards>") + std::string("<cards>").size();
  const auto close = text.rfind("</cards>");
  ASSERT_NE(close, std::string::npos);
  std::string cards;
  for (int i = 0; i < times; ++i) {
    cards += text.substr(open, close - open);
  }
  writeFile(file, text.substr(0, open) + cards + text.substr(close));
}

// The settings file's progress group, read the way the program reads it.
struct Progress {
  std::string catalogue, index, musicOn, learned;
};

Progress readProgress(const fs::path& settings) {
  xml::Document document;
  document.loadFromFile(settings);
  xml::Node progress = document.documentElement().childNodes().at(1);
  return {progress.child("wx").text(), progress.child("xp").text(), progress.child("bg").text(),
          progress.child("xzi").text()};
}

class ProgramEndToEnd : public testing::Test {
 protected:
  ProgramEndToEnd() : copy(PELLAVO_PROGRAM_DIR), cards(copy), places(e2e::placesFor(copy, Screen)) {}

  fs::path installedSettings() const { return copy / "database/X/config.xml"; }

  // Opens the character cards from the main menu; the first card plays.
  void openCharacters(RunningProgram& program, const fs::path& writing) {
    const QString menu = program.waitForWindow(QStringLiteral("Pellavo"));
    ASSERT_FALSE(menu.isEmpty()) << program.output().toStdString();
    program.click(menu, places.characterTile);
    player = program.waitForWindow(QStringLiteral("识字"));
    ASSERT_FALSE(player.isEmpty());
    expectCard(writing, 0);
  }

  // Closes the main window as its close button would.
  static void closeMainWindow(RunningProgram& program) {
    program.askToClose(program.waitForWindow(QStringLiteral("Pellavo")));
  }

  void expectCard(const fs::path& writing, long long index) {
    EXPECT_TRUE(waitUntil([&] { return readFile(writing) == cards.animation(index); }, 15s))
        << "the card of " << cards.title(index) << " did not play";
  }

  ProgramCopy copy;
  Cards cards;
  e2e::Places places;
  QString player;
};

TEST_F(ProgramEndToEnd, StepsThroughCardsAndPagesSwitchesMusicOnAndRemembersItAll) {
  repeatCatalogue(copy, 3);  // 1080 cards: three pages
  e2e::resetProgress(installedSettings());
  const fs::path writing = copy / "database/w/writing";
  RunningProgram program(copy);
  openCharacters(program, writing);

  program.click(player, places.nextItem);
  expectCard(writing, 1);
  program.click(player, places.nextItem);
  expectCard(writing, 2);

  // Page 2 starts at card 500 with nothing selected; the next item is its first.
  program.click(player, places.nextPage);
  QThread::msleep(300);
  program.click(player, places.nextItem);
  expectCard(writing, PageSize);

  program.click(player, places.playerSettings);
  const QString settings = program.waitForWindow(QStringLiteral("设置面板"));
  ASSERT_FALSE(settings.isEmpty());
  program.click(settings, places.musicOn);
  QThread::msleep(300);

  closeMainWindow(program);
  ASSERT_TRUE(program.waitForExit(30s)) << "the program did not end after its main window closed";
  EXPECT_EQ(program.exitCode(), 0) << program.output().toStdString();

  const Progress saved = readProgress(installedSettings());
  EXPECT_EQ(saved.catalogue, "all.xml");
  EXPECT_EQ(saved.index, "0");  // the first row of page 2
  EXPECT_EQ(saved.learned, cards.title(PageSize));
  EXPECT_EQ(saved.musicOn, "1");
  xml::Document document;
  document.loadFromFile(installedSettings());
  EXPECT_EQ(document.encoding(), "GB2312");  // saved in the encoding it came in
}

TEST_F(ProgramEndToEnd, KilledWhileClosingNeverLeavesATornSettingsFile) {
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  SCOPED_TRACE("kill delays seeded with " + std::to_string(seed));
  std::uniform_int_distribution<int> delayMs(0, 60);
  const fs::path writing = copy / "database/w/writing";

  for (int run = 0; run < 6; ++run) {
    e2e::resetProgress(installedSettings());
    const int delay = delayMs(random);
    SCOPED_TRACE("run " + std::to_string(run) + ", killed " + std::to_string(delay) + " ms after the close");
    {
      auto program = std::make_unique<RunningProgram>(copy);
      if (program->waitForWindow(QStringLiteral("Pellavo")).isEmpty()) {
        // Seen twice in some forty starts right after a kill, on a loaded
        // machine, and not since: no main window within a minute. What the
        // program printed is shown, and it is started once more.
        std::cout << "[   NOTE   ] no main window after the previous kill; the program printed:\n"
                  << program->output().toStdString() << std::endl;
        program = std::make_unique<RunningProgram>(copy);
      }
      openCharacters(*program, writing);
      program->click(player, places.nextItem);
      expectCard(writing, 1);
      closeMainWindow(*program);
      QThread::msleep(static_cast<unsigned long>(delay));
      program->killNow();
    }
    Progress saved;
    ASSERT_NO_THROW(saved = readProgress(installedSettings())) << readFile(installedSettings());
    const bool before = saved.index == "0" && saved.learned.empty();
    const bool after = saved.index == "1" && saved.learned == cards.title(1);
    EXPECT_TRUE(before || after) << "xp " << saved.index << ", xzi " << saved.learned;
    EXPECT_EQ(saved.musicOn, "0");
    EXPECT_EQ(saved.catalogue, "all.xml");
  }
}

TEST_F(ProgramEndToEnd, ReadOnlyInstallKeepsEachUsersProgressInTheirOwnDataFolder) {
  e2e::resetProgress(installedSettings());
  const std::string installedBefore = readFile(installedSettings());
  for (const auto& entry : fs::recursive_directory_iterator(copy / "database")) {
    fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  fs::permissions(copy / "database", fs::perms(0555));
  const fs::path userFolder = copy.folder().parent_path() / "xdg" / "pellavo";

  QProcessEnvironment environment;
  environment.insert(QStringLiteral("XDG_DATA_HOME"),
                     QString::fromStdString(userFolder.parent_path().string()));
  RunningProgram program(copy, environment);
  openCharacters(program, userFolder / "database/w/writing");
  program.click(player, places.nextItem);
  expectCard(userFolder / "database/w/writing", 1);
  closeMainWindow(program);
  ASSERT_TRUE(program.waitForExit(30s));
  EXPECT_EQ(program.exitCode(), 0) << program.output().toStdString();

  const Progress saved = readProgress(userFolder / "database/x/config.xml");
  EXPECT_EQ(saved.index, "1");
  EXPECT_EQ(saved.learned, cards.title(1));
  EXPECT_EQ(readFile(installedSettings()), installedBefore);
  EXPECT_FALSE(fs::exists(copy / "database/w/writing"));
}

}  // namespace
