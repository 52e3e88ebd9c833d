/*
 * Holds the recording web view used by tests, the replaceable factory that windows create web
 * views through, and the check of which addresses a view may load. That check accepts https with a
 * host and data, blob or about addresses. It accepts file addresses only when they are on this
 * machine and, once links and ".." are resolved, lie below the help folder.
 */
#include "windows/web_view.h"

#include <QUrl>

#include <algorithm>
#include <system_error>
#include <utility>

#include "app/app_state.h"
#include "app/data_paths.h"
#include "app/error_text.h"

namespace fs = std::filesystem;

void RecordingWebView::Navigate(const std::string& address) {
  // The refuses flag is checked first, so a refused address is never recorded, whether or not it
  // is allowed.
  if (refuses) {
    throw AppError("The browser refused the address \"" + address + "\"");
  }
  requireAllowedWebAddress(address);
  addresses.push_back(address);
}

namespace {
WebViewFactory& currentFactory() {
  // Created on first use; setWebViewFactory replaces it for every later createWebView call.
  static WebViewFactory factory = [](QWidget* parent) { return new RecordingWebView(parent); };
  return factory;
}

// Symbolic links and ".." are followed first, so a path cannot leave the
// folder by a detour.
fs::path realPath(const fs::path& path) {
  std::error_code error;
  fs::path real = fs::weakly_canonical(path, error);
  // A failed resolution gives an empty path, which isInside treats as outside.
  return error ? fs::path() : real.lexically_normal();
}

bool isInside(const fs::path& path, const fs::path& folder) {
  if (path.empty() || folder.empty()) {
    return false;
  }
  auto folderEnd = folder.end();
  if (folder.filename().empty()) {  // a trailing separator is an empty last part
    --folderEnd;
  }
  const auto [folderStop, pathStop] = std::mismatch(folder.begin(), folderEnd, path.begin(), path.end());
  // The path needs at least one part past the folder: with folder /app/database/H,
  // /app/database/H/index.html is inside, while the folder itself and /app/database/Help are not.
  return folderStop == folderEnd && pathStop != path.end();
}
}  // namespace

void setWebViewFactory(WebViewFactory factory) { currentFactory() = std::move(factory); }

WebView* createWebView(QWidget* parent) { return currentFactory()(parent); }

fs::path helpFolder() { return resolveDataPath(appState.AppDir + "database\\H"); }

bool isAllowedWebAddress(const QUrl& address, const fs::path& helpFolder) {
  if (!address.isValid()) {
    return false;
  }
  const QString scheme = address.scheme().toLower();
  if (scheme == QLatin1String("https")) {
    return !address.host().isEmpty();
  }
  if (scheme == QLatin1String("data") || scheme == QLatin1String("blob") ||
      scheme == QLatin1String("about")) {
    return true;
  }
  if (scheme == QLatin1String("file")) {
    const QString host = address.host();
    // An empty host or localhost means this machine.
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) {
      return false;  // a network share
    }
    return isInside(realPath(fs::path(address.toLocalFile().toStdString())), realPath(helpFolder));
  }
  return false;
}

void requireAllowedWebAddress(const std::string& address) {
  const QUrl url(QString::fromStdString(address));
  if (!isAllowedWebAddress(url, helpFolder())) {
    throw AppError("The browser window cannot show \"" + address + "\"");
  }
}
