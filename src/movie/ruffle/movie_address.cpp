/*
 * Turns a movie address into what the player loads. resolveMovieAddress splits the query off into
 * ordered name/value pairs. It then hands http and https paths to onlineSource and every other
 * path to localSource. Both return an empty source when the policy refuses. A local path is joined
 * to appDir when relative, then passed through resolveDataPath and normalised, and it must name an
 * existing regular file. A movie that is found gets its own folder as base.
 */
#include "movie/ruffle/movie_address.h"

#include <filesystem>
#include <system_error>

#include "app/data_paths.h"

namespace fs = std::filesystem;

MovieParameters parseMovieParameters(std::string_view query) {
  MovieParameters parameters;
  while (!query.empty()) {
    // For the last pair, find gives npos, and substr(0, npos) then takes the rest of the query.
    const std::size_t end = query.find('&');
    const std::string_view pair = query.substr(0, end);
    const std::size_t equals = pair.find('=');
    const std::string_view name = pair.substr(0, equals);
    // "=1" has an empty name and is dropped. So is the empty pair between "&&".
    if (!name.empty()) {
      // With no "=", the value is empty. For example, "a&b=1" yields ("a","") and then ("b","1").
      const std::string_view value =
          equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
      parameters.emplace_back(name, value);
    }
    if (end == std::string_view::npos) {
      break;
    }
    // A trailing "&" leaves an empty query, which ends the loop.
    query.remove_prefix(end + 1);
  }
  return parameters;
}

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) {
    return false;
  }
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    // Only text is lowered, so the prefix must already be written in lower case.
    if (lower(text[i]) != prefix[i]) {
      return false;
    }
  }
  return true;
}

QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QUrl folderOf(const QUrl& url) { return url.resolved(QUrl(QStringLiteral("./"))); }

MovieSource onlineSource(std::string_view path, MovieParameters parameters,
                         const MovieRequestPolicy& policy) {
  const QUrl url(toQString(path), QUrl::TolerantMode);
  if (!url.isValid() || !policy.allows(url)) {
    return {};
  }
  return {.url = url, .base = folderOf(url), .parameters = std::move(parameters)};
}

MovieSource localSource(std::string_view path, MovieParameters parameters, const MovieFolders& folders,
                        const MovieRequestPolicy& policy) {
  // Only a leading slash or backslash counts as absolute. Anything else is joined to appDir with
  // "/".
  const bool absolute = !path.empty() && (path.front() == '/' || path.front() == '\\');
  const std::string written =
      absolute ? std::string(path) : folders.appDir.string() + "/" + std::string(path);
  const fs::path file = resolveDataPath(written).lexically_normal();
  std::error_code error;
  // The error_code keeps is_regular_file from throwing, and a failed check counts as no file. An
  // empty path is refused even though appDir plus "/" is checked.
  if (path.empty() || !fs::is_regular_file(file, error) || !policy.allowsLocalFile(file)) {
    return {};
  }
  const QUrl url = QUrl::fromLocalFile(QString::fromStdString(file.string()));
  return {.url = url, .base = folderOf(url), .parameters = std::move(parameters)};
}

}  // namespace

MovieSource resolveMovieAddress(std::string_view address, const MovieFolders& folders,
                                const MovieRequestPolicy& policy) {
  // Only the first "?" splits the address. Any later "?" stays inside the parameter values.
  const std::size_t question = address.find('?');
  const std::string_view path = address.substr(0, question);
  MovieParameters parameters = question == std::string_view::npos
                                   ? MovieParameters()
                                   : parseMovieParameters(address.substr(question + 1));
  if (startsWithIgnoringCase(path, "https://") || startsWithIgnoringCase(path, "http://")) {
    return onlineSource(path, std::move(parameters), policy);
  }
  return localSource(path, std::move(parameters), folders, policy);
}
