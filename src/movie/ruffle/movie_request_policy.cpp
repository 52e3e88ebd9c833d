/*
 * Decides which requests a movie page may make, and rewrites some data-folder requests. The policy
 * keeps the Ruffle and data folders with a trailing separator, and the host of the online base.
 * allows checks file URLs against those folders or isPerUserCopy, and https against that host on
 * the default port. It lets blob and data through. The interceptor blocks whatever allows refuses.
 * It redirects an allowed data-folder file to its resolveDataPath spelling when that spelling is
 * another existing file.
 */
#include "movie/ruffle/movie_request_policy.h"

#include <system_error>
#include <utility>

#include "app/data_paths.h"

namespace fs = std::filesystem;

MovieFolders programMovieFolders() {
  const fs::path appDir = executableFolder();
  return {.appDir = appDir, .ruffle = appDir / "ruffle", .data = appDir / "database"};
}

namespace {

fs::path normalFolder(const fs::path& folder) {
  fs::path normal = folder.lexically_normal();
  // A path ending in a separator has no filename and is kept as it is. "/x/database" becomes
  // "/x/database/".
  if (normal.has_filename()) {
    normal /= "";  // a trailing separator, so "database2" is not under "database"
  }
  return normal;
}

bool isUnder(const fs::path& path, const fs::path& folder) {
  // Relative paths are refused outright rather than resolved against the working directory.
  if (!path.is_absolute()) {
    return false;
  }
  const std::string normal = path.lexically_normal().string();
  const std::string& prefix = folder.native();
  // The path must be strictly longer, so the folder itself does not count, only what lies inside
  // it.
  return normal.size() > prefix.size() && normal.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

MovieRequestPolicy::MovieRequestPolicy(const MovieFolders& folders, std::string_view onlineBase)
    : ruffle_(normalFolder(folders.ruffle)),
      data_(normalFolder(folders.data)),
      onlineHost_(
          QUrl(QString::fromUtf8(onlineBase.data(), static_cast<qsizetype>(onlineBase.size()))).host()) {}

bool MovieRequestPolicy::allowsLocalFile(const fs::path& path) const {
  return isUnder(path, ruffle_) || isUnder(path, data_) || isPerUserCopy(path);
}

bool MovieRequestPolicy::isDataFile(const fs::path& path) const { return isUnder(path, data_); }

bool MovieRequestPolicy::allows(const QUrl& url) const {
  const QString scheme = url.scheme();
  if (scheme == QLatin1String("file")) {
    // A file URL carrying a host is refused.
    return url.host().isEmpty() && allowsLocalFile(fs::path(url.toLocalFile().toStdString()));
  }
  if (scheme == QLatin1String("https")) {
    // Port -1 means no port was written. An online base without a host leaves onlineHost_ empty,
    // which refuses all https.
    return !onlineHost_.isEmpty() && url.host() == onlineHost_ && (url.port() == -1 || url.port() == 443);
  }
  // Made inside the page itself (Ruffle's helper worker, inline images).
  return scheme == QLatin1String("blob") || scheme == QLatin1String("data");
}

MovieRequestInterceptor::MovieRequestInterceptor(MovieRequestPolicy policy, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), policy_(std::move(policy)) {}

void MovieRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl url = info.requestUrl();
  if (!policy_.allows(url)) {
    info.block(true);
    return;
  }
  if (url.isLocalFile()) {
    const fs::path path = fs::path(url.toLocalFile().toStdString()).lexically_normal();
    std::error_code error;
    // A per-user copy stands in for its installed file even when the
    // installed one exists.
    if (policy_.isDataFile(path)) {
      const fs::path spelled = resolveDataPath(path.string());
      // The redirect happens only when the resolved spelling is a different path naming an
      // existing file. Otherwise the request continues unchanged.
      if (spelled != path && fs::is_regular_file(spelled, error)) {
        info.redirect(QUrl::fromLocalFile(QString::fromStdString(spelled.string())));
      }
    }
  }
}
