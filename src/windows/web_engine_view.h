#pragma once

#include <QUrl>

#include "windows/web_view.h"

class QWebEngineProfile;
class QWebEngineView;

// The real web area: a Qt WebEngine view on a private off-the-record
// profile. It shows pages over https and local files inside the help folder
// only, for whole pages and for every part of them alike, and opens no
// pop-up windows. The engine is started by the first Navigate, so that a
// program start that never opens a page does not pay for it.
class WebEngineView final : public WebView {
  Q_OBJECT
 public:
  explicit WebEngineView(QWidget* parent);
  WebEngineView(const WebEngineView&) = delete;
  WebEngineView& operator=(const WebEngineView&) = delete;
  ~WebEngineView() override;

  void Navigate(const std::string& address) override;

  // The engine's view; none before the first Navigate.
  QWebEngineView* engine() const { return view_; }

 signals:
  // Every request the page makes, with the answer it got.
  void requestChecked(const QUrl& address, bool allowed);

 private:
  void startEngine();

  QWebEngineProfile* profile_ = nullptr;
  QWebEngineView* view_ = nullptr;
};

// Makes every browser window created from now on use WebEngineView.
void installRealWebView();
