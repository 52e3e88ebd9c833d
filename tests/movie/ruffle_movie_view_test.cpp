// The real movie host: Ruffle in a web view on an X display, with the probe
// movies built from tests/movie/swf. The probe reports what it received and
// did through ExternalInterface; the page logs those reports with their wall
// clock time so they can be set against the host's Playing changes.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data_paths.h"
#include "movie/movie_settings.h"
#include "movie/ruffle/ruffle_movie_view.h"

namespace fs = std::filesystem;

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Generous: Chromium and Ruffle start slowly on a busy two-core machine.
constexpr int StartTimeoutMs = 60000;
constexpr int ReportTimeoutMs = 30000;

qint64 now() { return QDateTime::currentMSecsSinceEpoch(); }

QVariant evaluate(QWebEnginePage* page, const QString& script) {
  auto result = std::make_shared<std::optional<QVariant>>();
  page->runJavaScript(script, [result](const QVariant& value) { *result = value; });
  if (!QTest::qWaitFor([&] { return result->has_value(); }, ReportTimeoutMs)) {
    ADD_FAILURE() << "no answer from the page to " << script.toStdString();
  }
  return result->value_or(QVariant());
}

// One report of the probe movie.
struct Report {
  QString what;
  QString detail;
  qint64 at;  // wall clock, milliseconds
};

// A data folder with the probe movies, a text file for relative loads and a
// secret beside the data folder that no movie may read.
class MovieData {
 public:
  MovieData() {
    root_ = fs::path(temporary_.path().toStdString()) / "app";
    fs::create_directories(root_ / "database" / "w");
    for (const char* name : {"probe.swf", "avm1.swf", "tone.mp3"}) {
      fs::copy_file(fs::path(PELLAVO_MOVIE_FIXTURES) / name, root_ / "database" / "w" / name);
    }
    std::ofstream(root_ / "database" / "w" / "note.txt") << "你好 nǐ hǎo";
    std::ofstream(root_ / "secret.txt") << "secret";
    fs::copy_file(fs::path(PELLAVO_MOVIE_FIXTURES) / "probe.swf", root_ / "outside.swf");
  }

  // AppDir as the program writes it: with a trailing separator.
  std::string appDir() const { return root_.string() + "/"; }
  fs::path root() const { return root_; }
  MovieFolders folders() const {
    return {.appDir = root_, .ruffle = fs::path(PELLAVO_RUFFLE_DIR), .data = root_ / "database"};
  }

 private:
  QTemporaryDir temporary_;
  fs::path root_;
};

// One movie area in a shown window, its page ready and the probe's reports
// collected. Playing changes are recorded with their time.
class Stage {
 public:
  Stage(const MovieData& data, const MovieHostSettings& settings, bool start = true, QSize size = {400, 300})
      : view_(new RuffleMovieView(&window_, settings, data.folders())) {
    window_.resize(400, 300);
    view_->setGeometry(QRect(QPoint(0, 0), size));
    window_.show();
    QObject::connect(view_, &RuffleMovieView::playingChanged, view_, [this](bool playing) {
      changes.push_back({playing, now()});
    });
    if (start) {
      startEngine();
    }
  }

  void startEngine() {
    view_->startEngine();
    EXPECT_TRUE(QTest::qWaitFor([&] { return view_->pageReady(); }, StartTimeoutMs))
        << "the movie page never got ready";
    js(QStringLiteral(
        "window.probeLog = [];"
        "window.pellavoProbe = (what, detail) => { probeLog.push([what, String(detail), Date.now()]); };"));
  }

  RuffleMovieView& host() { return *view_; }
  QVariant js(const QString& script) { return evaluate(view_->page(), script); }

  std::vector<Report> reports() {
    std::vector<Report> result;
    const QJsonArray log =
        QJsonDocument::fromJson(js(QStringLiteral("JSON.stringify(window.probeLog)")).toString().toUtf8())
            .array();
    for (const QJsonValue& entry : log) {
      const QJsonArray fields = entry.toArray();
      result.push_back(
          {fields[0].toString(), fields[1].toString(), static_cast<qint64>(fields[2].toDouble())});
    }
    return result;
  }

  std::optional<Report> waitForReport(const QString& what, int timeoutMs = ReportTimeoutMs) {
    std::optional<Report> found;
    [[maybe_unused]] const bool seen = QTest::qWaitFor(
        [&] {
          for (const Report& report : reports()) {
            if (report.what == what) {
              found = report;
            }
          }
          return found.has_value();
        },
        timeoutMs);
    return found;
  }

  // Hands a movie over and waits for the probe's first report.
  void load(const std::string& address) {
    js(QStringLiteral("window.probeLog = [];"));
    changes.clear();
    view_->Movie(address);
    view_->Play();
  }

  // When Playing last turned false, if it did and stayed so.
  std::optional<qint64> restedAt() const {
    if (changes.empty() || changes.back().playing) {
      return std::nullopt;
    }
    return changes.back().at;
  }

  int frames() { return js(QStringLiteral("document.querySelector('ruffle-player').frames()")).toInt(); }

  // The colour of the stage near its bottom right corner, "r,g,b".
  QString cornerColour() {
    return js(QStringLiteral(
                  "(() => { const p = document.querySelector('ruffle-player');"
                  " const c = p && p.shadowRoot.querySelector('#container canvas');"
                  " if (!c) return '';"
                  " const t = document.createElement('canvas'); t.width = c.width; t.height = c.height;"
                  " const x = t.getContext('2d'); x.drawImage(c, 0, 0);"
                  " const d = x.getImageData(c.width - 4, c.height - 4, 1, 1).data;"
                  " return [d[0], d[1], d[2]].join(','); })()"))
        .toString();
  }

  // How many pixels of the stage are near black.
  int darkPixels() {
    return js(QStringLiteral(
                  "(() => { const p = document.querySelector('ruffle-player');"
                  " const c = p && p.shadowRoot.querySelector('#container canvas');"
                  " if (!c) return -1;"
                  " const t = document.createElement('canvas'); t.width = c.width; t.height = c.height;"
                  " const x = t.getContext('2d'); x.drawImage(c, 0, 0);"
                  " const d = x.getImageData(0, 0, c.width, c.height).data; let n = 0;"
                  " for (let i = 0; i < d.length; i += 4) if (d[i] < 80 && d[i + 1] < 80 && d[i + 2] < 80) "
                  "n++;"
                  " return n; })()"))
        .toInt();
  }

  bool hasPlayer() { return js(QStringLiteral("document.querySelector('ruffle-player') !== null")).toBool(); }
  QString stageText() {
    return js(QStringLiteral("document.getElementById('stage').innerText + document.body.innerText"))
        .toString();
  }

  struct Change {
    bool playing;
    qint64 at;
  };
  std::vector<Change> changes;

 private:
  QWidget window_;
  RuffleMovieView* view_;
};

// One page per settings for the whole suite: each new page costs Chromium a
// render process and Ruffle a compile.
class RuffleMovieViewTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    data = new MovieData();
    player = new Stage(*data, playerMovieSettings());
    music = new Stage(*data, musicMovieSettings());
  }
  static void TearDownTestSuite() {
    delete player;
    delete music;
    delete data;
  }

  // Shared pages go back to an empty stage, so nothing keeps animating
  // behind the next case.
  void TearDown() override {
    player->host().Movie("");
    music->host().Movie("");
  }

  static std::string probe(const std::string& query) {
    return data->appDir() + "database\\w\\probe.swf?" + query;
  }

  static MovieData* data;
  static Stage* player;
  static Stage* music;
};

MovieData* RuffleMovieViewTest::data = nullptr;
Stage* RuffleMovieViewTest::player = nullptr;
Stage* RuffleMovieViewTest::music = nullptr;

TEST_F(RuffleMovieViewTest, FlashvarsArriveUnescapedAndInFull) {
  player->load(probe("mode=still&zi=人&ci1=人们&ci2=&ju=我 爱 你&py=rén hǎo&x=a%20b+c&k=v=w"));
  const auto params = player->waitForReport(QStringLiteral("params"));
  ASSERT_TRUE(params);
  const QJsonObject expected{{"mode", "still"},  {"zi", "人"},      {"ci1", "人们"},  {"ci2", ""},
                             {"ju", "我 爱 你"}, {"py", "rén hǎo"}, {"x", "a%20b+c"}, {"k", "v=w"}};
  EXPECT_EQ(QJsonDocument::fromJson(params->detail.toUtf8()).object(), expected)
      << params->detail.toStdString();
}

TEST_F(RuffleMovieViewTest, PlayingEndsSoonAfterAnAnimationStops) {
  player->load(probe("mode=animate"));
  const auto ended = player->waitForReport(QStringLiteral("ended"));
  ASSERT_TRUE(ended);
  // While it animated (3 s), the movie was playing throughout.
  for (const auto& change : player->changes) {
    EXPECT_TRUE(change.playing || change.at >= ended->at) << "reported at rest while still animating";
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->restedAt().has_value(); }, 10000));
  EXPECT_LE(*player->restedAt() - ended->at, 2500) << "rest must be seen within about 2 s";
  EXPECT_FALSE(player->host().Playing());
}

TEST_F(RuffleMovieViewTest, LoopingMovieKeepsPlayingUntilStoppedAndResumesOnPlay) {
  player->load(probe("mode=loop"));
  ASSERT_TRUE(player->waitForReport(QStringLiteral("params")));
  QTest::qWait(4000);
  EXPECT_TRUE(player->host().Playing());
  EXPECT_FALSE(player->restedAt());

  player->host().Stop();
  EXPECT_FALSE(player->host().Playing());
  QTest::qWait(300);
  const int stoppedAt = player->frames();
  QTest::qWait(1500);
  EXPECT_EQ(player->frames(), stoppedAt) << "the movie went on after Stop";
  EXPECT_FALSE(player->host().Playing());

  player->host().Play();
  EXPECT_TRUE(player->host().Playing());
  EXPECT_TRUE(QTest::qWaitFor([&] { return player->frames() > stoppedAt + 10; }, 10000));
  QTest::qWait(2500);
  EXPECT_TRUE(player->host().Playing());
}

TEST_F(RuffleMovieViewTest, StillPictureIsAtRestWithinTwoSeconds) {
  player->load(probe("mode=still"));
  const auto params = player->waitForReport(QStringLiteral("params"));
  ASSERT_TRUE(params);
  ASSERT_TRUE(QTest::qWaitFor([&] { return player->restedAt().has_value(); }, 10000));
  EXPECT_LE(*player->restedAt() - params->at, 2500);
  QTest::qWait(1500);
  EXPECT_FALSE(player->host().Playing());
}

// The ActionScript 1 movie has 60 frames and no stop(): the player window
// (loop off) holds it on its last frame, the music host (loop on) repeats it.
TEST_F(RuffleMovieViewTest, OlderGenerationMovieStopsAtItsEndOnlyWhenLoopIsOff) {
  const std::string avm1 = data->appDir() + "database\\w\\avm1.swf";
  player->load(avm1);
  music->load(avm1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return player->restedAt().has_value(); }, 20000))
      << "a movie without loop must come to rest at its last frame";
  QTest::qWait(2000);
  EXPECT_FALSE(player->host().Playing());
  EXPECT_TRUE(music->host().Playing());
  EXPECT_FALSE(music->restedAt());
}

TEST_F(RuffleMovieViewTest, SoundAloneKeepsAStillMoviePlayingAndRelativeLoadsStartAtTheMovie) {
  music->load(probe("mode=sound&file=tone.mp3"));
  const auto params = music->waitForReport(QStringLiteral("params"));
  ASSERT_TRUE(params);
  QTest::qWait(2200);  // past the time a silent still stage needs to count as at rest
  const bool playingWhileSounding = music->host().Playing();
  const auto complete = music->waitForReport(QStringLiteral("sound"), 10000);
  ASSERT_TRUE(complete) << "the tone, loaded relative to the movie, did not play to its end";
  EXPECT_TRUE(playingWhileSounding);
  EXPECT_TRUE(QTest::qWaitFor([&] { return music->restedAt().has_value(); }, 10000));
}

// The main window's music host has no size at all.
TEST_F(RuffleMovieViewTest, InvisibleMusicHostPlaysItsSound) {
  Stage invisible(*data, musicMovieSettings(), true, QSize(0, 0));
  invisible.load(probe("mode=sound&file=tone.mp3"));
  ASSERT_TRUE(invisible.waitForReport(QStringLiteral("params")));
  EXPECT_TRUE(invisible.host().Playing());
  EXPECT_TRUE(invisible.waitForReport(QStringLiteral("sound"), 10000)) << "the tone did not play to its end";
}

TEST_F(RuffleMovieViewTest, MoviesReadFilesBesideThemButNothingOutsideTheDataFolder) {
  // Names match without regard to case, as everywhere in the data folder.
  for (const char* beside : {"note.txt", "NOTE.Txt"}) {
    player->load(probe(std::string("mode=load&file=") + beside));
    const auto loaded = player->waitForReport(QStringLiteral("loaded"));
    ASSERT_TRUE(loaded) << beside;
    EXPECT_EQ(loaded->detail, QStringLiteral("你好 nǐ hǎo"));
  }

  for (const char* outside : {"../../secret.txt", "file:///etc/hostname"}) {
    player->load(probe(std::string("mode=load&file=") + outside));
    ASSERT_TRUE(player->waitForReport(QStringLiteral("params")));
    EXPECT_TRUE(player->waitForReport(QStringLiteral("failed"))) << outside;
    for (const Report& report : player->reports()) {
      EXPECT_NE(report.what, QStringLiteral("loaded"))
          << outside << " was read: " << report.detail.toStdString();
    }
  }
}

// A read-only install: the card's animation is written to the user's copy,
// and a movie asking for it beside itself gets the copy, even with an older
// file left in the installed folder.
TEST_F(RuffleMovieViewTest, MoviesReadTheUsersCopyOfAWrittenFile) {
  const fs::path user = data->root().parent_path() / "user";
  fs::create_directories(user / "database" / "w");
  std::ofstream(data->root() / "database" / "w" / "writing") << "installed";
  std::ofstream(user / "database" / "w" / "writing") << "the user's";
  redirectWrittenFiles(data->root(), user, {"database\\w\\writing"});

  player->load(probe("mode=load&file=writing"));
  const auto loaded = player->waitForReport(QStringLiteral("loaded"));
  redirectWrittenFiles({}, {}, {});
  fs::remove(data->root() / "database" / "w" / "writing");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->detail, QStringLiteral("the user's"));
}

TEST_F(RuffleMovieViewTest, MissingOrOutsideMovieLeavesACalmEmptyStage) {
  for (const std::string& address : {data->appDir() + "database\\w\\missing.swf?zi=人",
                                     data->appDir() + "outside.swf", std::string("en.swf")}) {
    player->load(probe("mode=loop"));
    ASSERT_TRUE(player->waitForReport(QStringLiteral("params")));
    player->host().Movie(address);
    EXPECT_FALSE(player->host().Playing()) << address;
    QTest::qWait(1000);
    EXPECT_FALSE(player->hasPlayer()) << address;
    EXPECT_TRUE(player->stageText().trimmed().isEmpty()) << player->stageText().toStdString();
    EXPECT_FALSE(player->host().Playing()) << address;
  }
}

TEST_F(RuffleMovieViewTest, BackgroundColourReplacesTheMoviesOwn) {
  // The probe's own stage colour is red.
  Stage fresh(*data, musicMovieSettings());
  fresh.load(probe("mode=still"));
  ASSERT_TRUE(fresh.waitForReport(QStringLiteral("params")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return fresh.cornerColour() == QStringLiteral("255,0,0"); }, 5000))
      << fresh.cornerColour().toStdString();

  player->host().BackgroundColor(0x00FF00);
  player->load(probe("mode=still"));
  ASSERT_TRUE(player->waitForReport(QStringLiteral("params")));
  EXPECT_TRUE(QTest::qWaitFor([&] { return player->cornerColour() == QStringLiteral("0,255,0"); }, 5000))
      << player->cornerColour().toStdString();
  player->host().BackgroundColor(White);
}

// Ruffle's own font has no Chinese; the movie font must give device text
// its characters, Chinese and pinyin with tone marks alike.
TEST_F(RuffleMovieViewTest, DeviceTextShowsChineseAndPinyin) {
  const auto darkPixelsFor = [](const std::string& text) {
    player->load(probe("mode=text&text=" + text));
    EXPECT_TRUE(player->waitForReport(QStringLiteral("text"))) << text;
    QTest::qWait(500);
    return player->darkPixels();
  };
  const int nothing = darkPixelsFor("");
  EXPECT_EQ(nothing, 0);
  for (const char* text : {"人", "ǎ", "中文"}) {
    EXPECT_GT(darkPixelsFor(text), 100) << text << " was not drawn";
  }
}

// Calls made before the page is ready are kept; only the last state counts.
TEST_F(RuffleMovieViewTest, CallsBeforeThePageIsReadyAreQueued) {
  Stage early(*data, playerMovieSettings(), false);
  early.host().Movie(probe("mode=still&which=first"));
  early.host().Movie(probe("mode=loop&which=second"));
  early.host().Stop();
  early.host().Play();
  EXPECT_TRUE(early.host().Playing());
  early.startEngine();
  const auto params = early.waitForReport(QStringLiteral("params"));
  ASSERT_TRUE(params);
  EXPECT_EQ(QJsonDocument::fromJson(params->detail.toUtf8()).object().value("which").toString(),
            QStringLiteral("second"));
  QTest::qWait(2500);
  EXPECT_TRUE(early.host().Playing());
  int paramsReports = 0;
  for (const Report& report : early.reports()) {
    paramsReports += report.what == QStringLiteral("params") ? 1 : 0;
  }
  EXPECT_EQ(paramsReports, 1) << "the first movie must not have been loaded";
}

}  // namespace
