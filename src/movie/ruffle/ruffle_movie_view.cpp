#include "movie/ruffle/ruffle_movie_view.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <utility>

#include "app/timing_log.h"
#include "movie/ruffle/movie_engine.h"
#include "movie/ruffle/movie_page_bridge.h"

Q_LOGGING_CATEGORY(moviePageLog, "pellavo.movie", QtWarningMsg)

namespace {

constexpr const char* PageFile = "movie_host.html";
constexpr const char* FontFile = "movie_font.otf";
constexpr const char* FontFamily = "Noto Sans CJK SC";

// The movie page stays on its own file: links and scripts of the movies do not
// navigate it anywhere, and their console talk goes to a logging category.
class MoviePage final : public QWebEnginePage {
 public:
  MoviePage(QWebEngineProfile* profile, QObject* parent, QUrl home)
      : QWebEnginePage(profile, parent), home_(std::move(home)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    return isMainFrame && url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment) == home_;
  }

  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override {
    if (level == ErrorMessageLevel) {
      qCInfo(moviePageLog).noquote() << source << line << message;
    } else {
      qCDebug(moviePageLog).noquote() << source << line << message;
    }
  }

 private:
  const QUrl home_;
};

QUrl fileUrl(const std::filesystem::path& path) {
  return QUrl::fromLocalFile(QString::fromStdString(path.string()));
}

QString toQString(const std::string& text) { return QString::fromStdString(text); }

QString lower(const std::string& text) { return toQString(text).toLower(); }

// Flash's quality names; Ruffle knows no automatic ones.
QString ruffleQuality(const std::string& quality) {
  const QString name = lower(quality);
  if (name == QLatin1String("autolow")) {
    return QStringLiteral("low");
  }
  if (name == QLatin1String("autohigh") || name.isEmpty()) {
    return QStringLiteral("high");
  }
  return name;
}

QJsonObject pageSettings(const MovieHostSettings& settings, const MovieFolders& folders) {
  const QJsonArray family{QString::fromLatin1(FontFamily)};
  return {
      {"scale", lower(settings.scale)},
      {"salign", lower(settings.alignment)},
      {"quality", ruffleQuality(settings.quality)},
      {"menu", settings.contextMenu},
      {"contextMenu", settings.contextMenu},
      {"allowFullscreen", settings.fullScreenAllowed},
      {"loop", settings.loop},
      {"publicPath", fileUrl(folders.ruffle / "").toString()},
      {"fontSources", QJsonArray{fileUrl(folders.ruffle / FontFile).toString()}},
      {"defaultFonts", QJsonObject{{"sans", family}, {"serif", family}, {"typewriter", family}}},
  };
}

// A local movie goes to the page with its bytes: reading the file here is
// quicker than the page fetching it, and switching cards should be quick.
constexpr qint64 LargestInlineMovie = 64 * 1024 * 1024;

QJsonValue movieJson(const MovieSource& movie) {
  if (movie.empty()) {
    return QJsonValue::Null;
  }
  QJsonArray parameters;
  for (const auto& [name, value] : movie.parameters) {
    parameters.append(QJsonArray{toQString(name), toQString(value)});
  }
  QJsonObject json{
      {"url", movie.url.toString(QUrl::FullyEncoded)},
      {"base", movie.base.toString(QUrl::FullyEncoded)},
      {"parameters", parameters},
  };
  if (movie.url.isLocalFile()) {
    QFile file(movie.url.toLocalFile());
    if (file.size() <= LargestInlineMovie && file.open(QIODevice::ReadOnly)) {
      json.insert(QStringLiteral("data"), QString::fromLatin1(file.readAll().toBase64()));
    }
  }
  return json;
}

QString cssColor(std::int32_t color) {
  return QStringLiteral("#%1").arg(static_cast<uint>(color) & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

QString scriptCall(const char* function, const QJsonObject& argument) {
  return QStringLiteral("window.movieHost && movieHost.%1(%2);")
      .arg(QLatin1String(function),
           QString::fromUtf8(QJsonDocument(argument).toJson(QJsonDocument::Compact)));
}

// Qt's client side of the web channel, put into the page before its scripts.
QWebEngineScript webChannelScript() {
  QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  file.open(QIODevice::ReadOnly);
  QWebEngineScript script;
  script.setName(QStringLiteral("qwebchannel"));
  script.setSourceCode(QString::fromUtf8(file.readAll()));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  return script;
}

}  // namespace

RuffleMovieView::RuffleMovieView(QWidget* parent, MovieHostSettings settings, MovieFolders folders)
    : MovieView(parent),
      settings_(std::move(settings)),
      folders_(std::move(folders)),
      policy_(folders_, OnlineBaseAddress) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  whenMovieEngineMayStart(this, [this] { startEngine(); });
}

RuffleMovieView::~RuffleMovieView() {
  // The page must go before the profile it belongs to, whatever the order
  // in which Qt tears the rest down.
  delete std::exchange(view_, nullptr);
}

QWebEnginePage* RuffleMovieView::page() const { return view_ != nullptr ? view_->page() : nullptr; }

void RuffleMovieView::startEngine() {
  if (view_ != nullptr) {
    return;
  }
  const QUrl home = fileUrl(folders_.ruffle / PageFile);
  view_ = new QWebEngineView(this);
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  view_->setFocusPolicy(Qt::NoFocus);
  auto* page = new MoviePage(movieProfile(), view_, home);
  page->setUrlRequestInterceptor(new MovieRequestInterceptor(policy_, page));
  page->setBackgroundColor(palette().color(QPalette::Window));
  page->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, settings_.fullScreenAllowed);
  connect(page, &QWebEnginePage::fullScreenRequested, page,
          [allowed = settings_.fullScreenAllowed](QWebEngineFullScreenRequest request) {
            allowed ? request.accept() : request.reject();
          });
  connect(page, &QWebEnginePage::renderProcessTerminated, this, [this] {
    // Chromium's page process died: load the page again and give it the
    // movie anew.
    pageReady_ = false;
    movieChanged_ = !movie_.empty();
    view_->reload();
  });
  connect(page, &QWebEnginePage::loadFinished, this, [home](bool ok) {
    if (!ok) {
      qCWarning(moviePageLog).noquote() << "The movie page did not load:" << home.toString();
    }
  });

  bridge_ = new MoviePageBridge(this);
  channel_ = new QWebChannel(this);
  channel_->registerObject(QStringLiteral("host"), bridge_);
  page->setWebChannel(channel_);
  page->scripts().insert(webChannelScript());
  connect(bridge_, &MoviePageBridge::ready, this, &RuffleMovieView::onPageReady);
  connect(bridge_, &MoviePageBridge::reported, this, &RuffleMovieView::onReport);
  connect(bridge_, &MoviePageBridge::firstFrame, this, &RuffleMovieView::onFirstFrame);

  view_->setPage(page);
  layout()->addWidget(view_);
  view_->setVisible(!size().isEmpty());
  view_->load(home);
}

// A web view of no size never gets a frame drawn, and Ruffle plays a movie
// frame by frame as they are drawn. The music host has no size: its view is
// hidden instead, which the page sees and answers by playing on a timer.
void RuffleMovieView::resizeEvent(QResizeEvent* event) {
  MovieView::resizeEvent(event);
  if (view_ != nullptr) {
    view_->setVisible(!size().isEmpty());
  }
}

void RuffleMovieView::Movie(const std::string& address) {
  movie_ = resolveMovieAddress(address, folders_, policy_);
  movieChanged_ = true;
  stopped_ = !settings_.startOnLoad;
  setPlaying(!movie_.empty() && !stopped_);
  sendSoon();
}

void RuffleMovieView::Play() {
  stopped_ = false;
  setPlaying(!movie_.empty());
  sendSoon();
}

void RuffleMovieView::Stop() {
  stopped_ = true;
  setPlaying(false);
  sendSoon();
}

void RuffleMovieView::BackgroundColor(std::int32_t color) {
  if (color < 0) {
    background_.reset();  // the movie's own colour
  } else {
    background_ = color;
  }
  sendSoon();
}

void RuffleMovieView::onPageReady() {
  pageReady_ = true;
  page()->runJavaScript(scriptCall("setup", pageSettings(settings_, folders_)));
  send();
  emit pageReadyChanged();
}

void RuffleMovieView::onReport(int generation, bool playing, int progress) {
  if (generation != generation_) {
    return;
  }
  setPlaying(playing);
  if (progress >= 0) {
    reportProgress(progress);
  }
}

void RuffleMovieView::onFirstFrame(int generation) const {
  if (generation == generation_) {
    logMoment("movie-frame " + movie_.url.fileName().toStdString());
  }
}

void RuffleMovieView::setPlaying(bool playing) {
  if (playing_ != playing) {
    playing_ = playing;
    emit playingChanged(playing);
  }
}

// The windows make their calls in a row (Movie, BackgroundColor, Play); they
// reach the page together at the next turn of the event loop, so the new
// movie starts once, with its background.
void RuffleMovieView::sendSoon() {
  if (!pageReady_ || sendPending_) {
    return;
  }
  sendPending_ = true;
  QTimer::singleShot(0, this, [this] {
    sendPending_ = false;
    send();
  });
}

void RuffleMovieView::send() {
  if (!pageReady_) {
    return;
  }
  ++generation_;
  QJsonObject state{
      {"generation", generation_},
      {"load", movieChanged_},
      {"paused", stopped_},
      {"background", background_ ? QJsonValue(cssColor(*background_)) : QJsonValue::Null},
  };
  if (movieChanged_) {
    state.insert(QStringLiteral("movie"), movieJson(movie_));
  }
  movieChanged_ = false;
  page()->runJavaScript(scriptCall("apply", state));
}
