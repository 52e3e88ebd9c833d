#pragma once

#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QUrl;

// The web area of the browser window. Navigate starts loading the page and
// returns at once; the page fills in while it loads. An address the view
// refuses outright throws AppError.
class WebView : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  virtual void Navigate(const std::string& address) = 0;
};

// The web area tests use: remembers every address it is handed, after the
// same check the real view makes.
class RecordingWebView final : public WebView {
  Q_OBJECT
 public:
  using WebView::WebView;
  void Navigate(const std::string& address) override;

  std::vector<std::string> addresses;
  bool refuses = false;  // refuse every address, as a broken control would
};

// Windows create their web areas through this factory, so the program can
// install the real browser and tests the recording one. The default records.
using WebViewFactory = std::function<WebView*(QWidget* parent)>;
void setWebViewFactory(WebViewFactory factory);
WebView* createWebView(QWidget* parent);

// The folder of the local help page, AppDir + "database\H", as it is spelled
// on disk. Local pages are shown only from inside it.
std::filesystem::path helpFolder();

// What the browser window may load, as a page or as a part of one: pages
// over https, and local files inside helpFolder (after "..", links and case
// are resolved). data:, blob: and about: parts stay inside the page itself.
bool isAllowedWebAddress(const QUrl& address, const std::filesystem::path& helpFolder);

// Throws AppError naming the address when it is malformed or not allowed.
void requireAllowedWebAddress(const std::string& address);
