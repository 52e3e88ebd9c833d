// The real program's start-up, card and memory figures, on an X display
// (xvfb-run, 1024 x 768). Each launch starts the built program on a scratch
// copy of its folder with PELLAVO_TIMING_LOG set, so the program notes the
// menu's first paint and each movie's first frame on the monotonic clock this
// harness reads too. Clicks go through xdotool at the places the program's own
// layout gives; a click is timed from just before xdotool starts, so those
// figures include a few milliseconds of starting xdotool.
//  - LaunchToMenuPaint: process start to the main menu's first paint (≤ 400 ms)
//  - CharacterTileToFirstCard: click on 识字 to the first card's first frame
//  - CardSwitch: click on the next-item picture to the next card's first
//    frame (≤ 150 ms)
//  - MemoryWithCardPlaying: peak RSS of the program (≤ 250 MB) and the RSS
//    and PSS summed over the web engine's processes while a card plays
#include <benchmark/benchmark.h>

#include <QDir>
#include <QThread>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/dialogs.h"
#include "program_driver.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using e2e::ProgramCopy;
using e2e::RunningProgram;

const QSize Screen(1024, 768);

std::int64_t nowMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The program's timing log: the moments it noted, oldest first.
class TimingLog {
 public:
  TimingLog() : path_(fs::temp_directory_path() / ("pellavo-timing-" + std::to_string(::getpid()) + ".log")) {
    fs::remove(path_);
  }
  TimingLog(const TimingLog&) = delete;
  TimingLog& operator=(const TimingLog&) = delete;
  ~TimingLog() { fs::remove(path_); }

  QString path() const { return QString::fromStdString(path_.string()); }

  // The time of the count-th moment called `what` (1: the first), waiting for
  // it up to the timeout; -1 when it does not come.
  std::int64_t waitFor(const std::string& what, int count, std::chrono::milliseconds timeout = 60s) const {
    std::int64_t found = -1;
    e2e::waitUntil(
        [&] {
          found = nth(what, count);
          return found >= 0;
        },
        timeout);
    return found;
  }

 private:
  std::int64_t nth(const std::string& what, int count) const {
    std::ifstream in(path_);
    std::string line;
    while (std::getline(in, line)) {
      const auto space = line.find(' ');
      if (space != std::string::npos && line.substr(space + 1) == what && --count == 0) {
        return std::stoll(line.substr(0, space));
      }
    }
    return -1;
  }
  fs::path path_;
};

// The built program, copied once, with the music off so no sound plays.
const ProgramCopy& programCopy() {
  static const auto copy = [] {
    auto made = std::make_unique<ProgramCopy>(PELLAVO_PROGRAM_DIR);
    e2e::resetProgress(*made / "database/X/config.xml");
    return made;
  }();
  return *copy;
}

const e2e::Places& places() {
  static const e2e::Places found = e2e::placesFor(programCopy(), Screen);
  return found;
}

// One launch of the program with its timing log.
struct Session {
  Session()
      : launched(nowMicroseconds()), program(programCopy(), [this] {
          QProcessEnvironment environment;
          environment.insert(QStringLiteral("PELLAVO_TIMING_LOG"), log.path());
          return environment;
        }()) {}
  ~Session() {
    program.askToClose(program.waitForWindow(QStringLiteral("Pellavo"), 10s));
    program.waitForExit(20s);
  }

  // Opens the character cards; the time of the click.
  std::int64_t openCharacters() {
    const QString menu = program.waitForWindow(QStringLiteral("Pellavo"));
    const std::int64_t clicked = nowMicroseconds();
    program.click(menu, places().characterTile);
    return clicked;
  }

  TimingLog log;
  std::int64_t launched;
  RunningProgram program;
};

void reportFailure(benchmark::State& state, const char* what) { state.SkipWithError(what); }

void LaunchToMenuPaint(benchmark::State& state) {
  for (auto _ : state) {
    Session session;
    const std::int64_t painted = session.log.waitFor("menu-painted", 1);
    if (painted < 0) {
      reportFailure(state, "the menu was not painted");
      break;
    }
    state.SetIterationTime(static_cast<double>(painted - session.launched) / 1e6);
  }
}
BENCHMARK(LaunchToMenuPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void CharacterTileToFirstCard(benchmark::State& state) {
  for (auto _ : state) {
    Session session;
    const std::int64_t clicked = session.openCharacters();
    const std::int64_t shown = session.log.waitFor("movie-frame Word.swf", 1);
    if (shown < 0) {
      reportFailure(state, "the first card did not show");
      break;
    }
    state.SetIterationTime(static_cast<double>(shown - clicked) / 1e6);
  }
}
BENCHMARK(CharacterTileToFirstCard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void CardSwitch(benchmark::State& state) {
  Session session;
  session.openCharacters();
  int cards = 1;
  if (session.log.waitFor("movie-frame Word.swf", cards) < 0) {
    reportFailure(state, "the first card did not show");
    return;
  }
  const QString player = session.program.waitForWindow(QStringLiteral("识字"));
  for (auto _ : state) {
    QThread::msleep(300);  // a child looks at the card before the next
    const std::int64_t clicked = nowMicroseconds();
    session.program.click(player, places().nextItem);
    const std::int64_t shown = session.log.waitFor("movie-frame Word.swf", ++cards, 10s);
    if (shown < 0) {
      reportFailure(state, "the next card did not show");
      break;
    }
    state.SetIterationTime(static_cast<double>(shown - clicked) / 1e6);
  }
}
BENCHMARK(CardSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Fields of /proc/<pid>/status or smaps_rollup, in kB.
std::map<std::string, long> procFields(const fs::path& file) {
  std::map<std::string, long> fields;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string name;
    long value = 0;
    if (words >> name >> value) {
      fields[name] = value;
    }
  }
  return fields;
}

std::vector<long> childrenOf(long pid) {
  std::vector<long> children;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    const auto status = procFields(entry.path() / "status");
    if (status.contains("PPid:") && status.at("PPid:") == pid) {
      children.push_back(std::stol(name));
    }
  }
  return children;
}

// Every process below pid: the web engine's zygotes, renderers, GPU process.
void addDescendants(long pid, std::vector<long>& found) {
  for (const long child : childrenOf(pid)) {
    found.push_back(child);
    addDescendants(child, found);
  }
}

void MemoryWithCardPlaying(benchmark::State& state) {
  for (auto _ : state) {
    Session session;
    session.openCharacters();
    if (session.log.waitFor("movie-frame Word.swf", 1) < 0) {
      reportFailure(state, "the first card did not show");
      break;
    }
    QThread::msleep(2000);  // the card writes its strokes
    const long pid = static_cast<long>(session.program.pid());
    const fs::path self = fs::path("/proc") / std::to_string(pid);
    state.counters["main_peak_rss_MB"] = static_cast<double>(procFields(self / "status")["VmHWM:"]) / 1024;
    state.counters["main_pss_MB"] = static_cast<double>(procFields(self / "smaps_rollup")["Pss:"]) / 1024;
    std::vector<long> engine;
    addDescendants(pid, engine);
    long rss = 0;
    long pss = 0;
    for (const long process : engine) {
      const fs::path folder = fs::path("/proc") / std::to_string(process);
      rss += procFields(folder / "status")["VmRSS:"];
      pss += procFields(folder / "smaps_rollup")["Pss:"];
    }
    state.counters["web_engine_processes"] = static_cast<double>(engine.size());
    state.counters["web_engine_rss_MB"] = static_cast<double>(rss) / 1024;
    state.counters["web_engine_pss_MB"] = static_cast<double>(pss) / 1024;
  }
}
BENCHMARK(MemoryWithCardPlaying)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // The harness's own windows (built only to learn the layout) stay offscreen;
  // the program it starts uses the X display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  Application application(argc, argv);
  RecordingDialogSink noModalBoxes;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
