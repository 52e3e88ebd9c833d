// The real movie host's two speed targets, on an X display (xvfb-run):
//  - StartToFirstMovie: from launching a program whose window holds an
//    invisible music host to that host's movie running its first frame
//    (target 2.5 s). Each iteration starts this executable afresh in a child
//    mode that does just that; the child also reports when its window was
//    first painted (counter first_paint_ms: the engine must not delay it).
//  - SwitchMovie: from Movie to the new movie's first frame in a page that
//    is already up (target 150 ms).
// The probe test movie tells its first frame by ExternalInterface; the page
// turns that into a title change, which Qt signals without polling.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "movie/movie_settings.h"
#include "movie/ruffle/movie_engine.h"
#include "movie/ruffle/ruffle_movie_view.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* ChildFlag = "--start-one-movie";
constexpr int TimeoutMs = 60000;

const char* executablePath = nullptr;

// AppDir with the probe movie in its data folder, made once per run.
const fs::path& appDir() {
  static const fs::path folder = [] {
    const fs::path root = fs::temp_directory_path() / "pellavo-movie-bench";
    fs::create_directories(root / "database" / "w");
    fs::copy_file(fs::path(PELLAVO_MOVIE_FIXTURES) / "probe.swf", root / "database" / "w" / "probe.swf",
                  fs::copy_options::overwrite_existing);
    return root;
  }();
  return folder;
}

MovieFolders folders() {
  return {.appDir = appDir(), .ruffle = fs::path(PELLAVO_RUFFLE_DIR), .data = appDir() / "database"};
}

std::string probeAddress(int serial) {
  return appDir().string() + "/database\\w\\probe.swf?mode=still&serial=" + std::to_string(serial);
}

// Makes the probe's reports change the page title.
void reportThroughTitle(QWebEnginePage* page) {
  page->runJavaScript(QStringLiteral(
      "window.pellavoProbe = (what, detail) => { if (what === 'params') document.title = detail; };"));
}

// Stands in for the main menu and notes when it first painted.
class MenuStandIn final : public QLabel {
 public:
  explicit MenuStandIn(const QElapsedTimer& clock) : QLabel(QStringLiteral("menu")), clock_(clock) {}
  qint64 firstPaint = -1;

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (firstPaint < 0) {
      firstPaint = clock_.elapsed();
    }
    QLabel::paintEvent(event);
  }

 private:
  const QElapsedTimer& clock_;
};

// The child: a window like the main menu with an invisible music host that
// is handed a movie while the window is being built.
int startOneMovie(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  prepareMovieEngine();
  QApplication application(argc, argv);
  MenuStandIn window(sinceStart);
  window.resize(800, 600);
  auto* music = new RuffleMovieView(&window, musicMovieSettings(), folders());
  music->setGeometry(0, 0, 0, 0);
  music->Movie(probeAddress(0));
  music->Play();

  QObject::connect(music, &RuffleMovieView::pageReadyChanged, music, [&] {
    QObject::connect(music->page(), &QWebEnginePage::titleChanged, music, [&](const QString& title) {
      if (title.contains(QStringLiteral("serial"))) {
        std::printf("first_frame %lld first_paint %lld\n", static_cast<long long>(sinceStart.elapsed()),
                    static_cast<long long>(window.firstPaint));
        std::fflush(stdout);
        std::_Exit(0);  // Chromium's orderly shutdown is not part of the measure
      }
    });
    reportThroughTitle(music->page());
  });
  window.show();
  QTimer::singleShot(TimeoutMs, &application, [] { std::_Exit(1); });
  return QApplication::exec();
}

void StartToFirstMovie(benchmark::State& state) {
  for (auto _ : state) {
    QProcess child;
    QElapsedTimer clock;
    clock.start();
    child.start(QString::fromLocal8Bit(executablePath), {QString::fromLatin1(ChildFlag)});
    if (!child.waitForReadyRead(TimeoutMs)) {
      state.SkipWithError("the child never played its movie");
      break;
    }
    const qint64 elapsed = clock.elapsed();
    const QByteArray line = child.readLine();
    state.SetIterationTime(static_cast<double>(elapsed) / 1000.0);
    long long firstFrame = 0;
    long long firstPaint = 0;
    if (std::sscanf(line.constData(), "first_frame %lld first_paint %lld", &firstFrame, &firstPaint) == 2) {
      state.counters["first_paint_ms"] = static_cast<double>(firstPaint);
    }
    child.waitForFinished(TimeoutMs);
  }
}
BENCHMARK(StartToFirstMovie)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One player page for all switching iterations.
class SwitchStage {
 public:
  SwitchStage() : view_(new RuffleMovieView(&window_, playerMovieSettings(), folders())) {
    window_.resize(800, 600);
    view_->setGeometry(0, 0, 800, 600);
    window_.show();
    view_->startEngine();
    waitUntil([&] { return view_->pageReady(); });
    reportThroughTitle(view_->page());
    QObject::connect(view_->page(), &QWebEnginePage::titleChanged, view_,
                     [this](const QString& title) { title_ = title; });
  }

  RuffleMovieView& host() { return *view_; }
  const QString& title() const { return title_; }

  // Sleeps in the event loop (a busy wait would take a core from Chromium);
  // the ticker only bounds the wait.
  template <typename Done>
  static bool waitUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    QTimer ticker;
    ticker.start(50);
    while (!done() && clock.elapsed() < TimeoutMs) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return done();
  }

 private:
  QWidget window_;
  RuffleMovieView* view_;
  QString title_;
};

// Made on first use; taken down before the application, as its page must go
// before the web engine's profile does.
std::unique_ptr<SwitchStage> switchStage;

void SwitchMovie(benchmark::State& state) {
  if (!switchStage) {
    switchStage = std::make_unique<SwitchStage>();
  }
  SwitchStage& stage = *switchStage;
  int serial = 0;
  // The first load of a page compiles Ruffle; switching is what is measured.
  stage.host().Movie(probeAddress(++serial));
  SwitchStage::waitUntil([&] { return stage.title().contains(QString::number(serial)); });
  for (auto _ : state) {
    const QString expected = QStringLiteral("\"serial\":\"%1\"").arg(++serial);
    QElapsedTimer clock;
    clock.start();
    stage.host().Movie(probeAddress(serial));
    stage.host().BackgroundColor(White);
    stage.host().Play();
    if (!SwitchStage::waitUntil([&] { return stage.title().contains(expected); })) {
      state.SkipWithError("the new movie never showed its first frame");
      break;
    }
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(SwitchMovie)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], ChildFlag) == 0) {
    return startOneMovie(argc, argv);
  }
  executablePath = argv[0];
  prepareMovieEngine();
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  switchStage.reset();
  return 0;
}
