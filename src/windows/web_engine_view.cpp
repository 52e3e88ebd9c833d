#include "windows/web_engine_view.h"

#include <QStringList>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace {

// Sees every request of the profile, the parts of a page included (pictures,
// style sheets, frames, scripts' requests), before it reaches the network or
// the disk. Qt runs it on the user-interface thread.
class AddressGuard final : public QWebEngineUrlRequestInterceptor {
 public:
  explicit AddressGuard(WebEngineView* view) : QWebEngineUrlRequestInterceptor(view), view_(view) {}

  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const bool allowed = isAllowedWebAddress(info.requestUrl(), helpFolder());
    info.block(!allowed);
    emit view_->requestChecked(info.requestUrl(), allowed);
  }

 private:
  WebEngineView* view_;
};

class GuardedPage final : public QWebEnginePage {
 public:
  GuardedPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {
    QWebEngineSettings* web = settings();
    web->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    web->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // The help page needs its own style sheet and pictures, and this switch
    // is all or nothing for local files; AddressGuard keeps them to the help
    // folder.
    web->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    web->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    web->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    web->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
    web->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    // Camera, microphone, location and the like are never granted.
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, QWebEnginePage::Feature feature) {
              setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
            });
  }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    return isAllowedWebAddress(url, helpFolder());
  }
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
  // A page may not pick files from the disk to send away.
  QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }
};

}  // namespace

WebEngineView::WebEngineView(QWidget* parent) : WebView(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

// The page must go before its profile, and the profile before the guard it
// calls (a child of this widget, deleted after this body).
WebEngineView::~WebEngineView() {
  delete view_;
  delete profile_;
}

void WebEngineView::startEngine() {
  profile_ = new QWebEngineProfile(this);  // no storage name: off the record
  profile_->setUrlRequestInterceptor(new AddressGuard(this));
  profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  view_ = new QWebEngineView(this);
  view_->setPage(new GuardedPage(profile_, view_));
  layout()->addWidget(view_);
}

void WebEngineView::Navigate(const std::string& address) {
  requireAllowedWebAddress(address);
  if (!view_) {
    startEngine();
  }
  view_->load(QUrl(QString::fromStdString(address)));
}

void installRealWebView() {
  setWebViewFactory([](QWidget* parent) { return new WebEngineView(parent); });
}
