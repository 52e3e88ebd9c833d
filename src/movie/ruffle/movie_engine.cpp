#include "movie/ruffle/movie_engine.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWindow>

#include <utility>
#include <vector>

#include <unistd.h>

#include "app/own_environment.h"
#include "app/timing_log.h"
#include "movie/movie_view.h"
#include "movie/ruffle/movie_request_policy.h"
#include "movie/ruffle/ruffle_movie_view.h"

void prepareMovieEngine() {
  if (::geteuid() == 0) {
    setOwnEnvironment("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
  // Ruffle draws the movies on a 2D canvas, so the web engine gains nothing
  // from OpenGL here. Without it no GL driver is loaded into the program
  // (llvmpipe alone is some 60 MB), and on a virtual or driverless screen
  // pages come up and switch faster. Set the variables to choose otherwise.
  setOwnEnvironment("QT_QUICK_BACKEND", "software");
  setOwnEnvironment("QT_XCB_GL_INTEGRATION", "none");
  setOwnEnvironment("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  // The web engine shares its OpenGL contexts with the program's, if it uses any.
  if (QCoreApplication::instance() == nullptr && qgetenv("QT_QUICK_BACKEND") != "software") {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  }
}

void installRuffleMovieViews() {
  setMovieViewFactory([](QWidget* parent, const MovieHostSettings& settings) -> MovieView* {
    return new RuffleMovieView(parent, settings, programMovieFolders());
  });
}

QWebEngineProfile* movieProfile() {
  static QWebEngineProfile* profile = [] {
    prepareMovieEngine();
    // No storage name: an off-the-record profile, all in memory.
    auto* created = new QWebEngineProfile(QCoreApplication::instance());
    created->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    created->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    created->setSpellCheckEnabled(false);
    QObject::connect(created, &QWebEngineProfile::downloadRequested, created,
                     [](QWebEngineDownloadRequest* download) { download->cancel(); });

    QWebEngineSettings* settings = created->settings();
    // Movies start and sound without a click, as the Flash control did.
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    // The page, Ruffle and the movies are local files; online movies come
    // from the content server. The request interceptor decides what may load.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    settings->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    return created;
  }();
  return profile;
}

namespace {

// Opens once the first window of the program has been exposed (its first
// paint happens while the expose event is handled), or after FallbackMs.
class EngineGate final : public QObject {
 public:
  static constexpr int FallbackMs = 1500;

  void wait(QObject* context, std::function<void()> start) {
    if (open_) {
      QTimer::singleShot(0, context, std::move(start));
      return;
    }
    waiting_.emplace_back(context, std::move(start));
    if (!armed_) {
      armed_ = true;
      QCoreApplication::instance()->installEventFilter(this);
      QTimer::singleShot(FallbackMs, this, [this] { open(); });
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose) {
      const auto* window = qobject_cast<QWindow*>(watched);
      if (window != nullptr && window->isExposed() && window->width() > 0 && window->height() > 0) {
        QCoreApplication::instance()->removeEventFilter(this);
        // Queued: runs after this expose event, and with it the paint, is done.
        QTimer::singleShot(0, this, [this] {
          logMoment("menu-painted");
          open();
        });
      }
    }
    return false;
  }

 private:
  void open() {
    if (open_) {
      return;
    }
    open_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    for (auto& [context, start] : std::exchange(waiting_, {})) {
      if (context) {
        start();
      }
    }
  }

  bool open_ = false;
  bool armed_ = false;
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting_;
};

EngineGate& engineGate() {
  static auto* gate = new EngineGate();
  return *gate;
}

}  // namespace

void whenMovieEngineMayStart(QObject* context, std::function<void()> start) {
  engineGate().wait(context, std::move(start));
}
