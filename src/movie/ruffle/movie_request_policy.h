#pragma once

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

#include <filesystem>
#include <string>
#include <string_view>

#include "lessons/item_playback.h"  // OnlineBaseAddress: the one server movies may come from

// The folders a movie page works with.
struct MovieFolders {
  std::filesystem::path appDir;  // relative addresses start here
  std::filesystem::path ruffle;  // Ruffle's files, the page and the font
  std::filesystem::path data;    // the only other local folder movies may read
};

// The program's own folders: the executable's folder, its "ruffle" and its
// "database" beside it.
MovieFolders programMovieFolders();

// What a movie page may read: Ruffle's files and the font, files under the
// data folder and the user's copies of the files written there, and https from the online content server.
// Movies run scripts and load files of their own choosing; everything else stays out of reach.
class MovieRequestPolicy {
 public:
  MovieRequestPolicy(const MovieFolders& folders, std::string_view onlineBase);

  bool allows(const QUrl& url) const;
  // For a local file: whether it lies under the Ruffle or the data folder,
  // judged on the path as written after "." and ".." are taken out.
  bool allowsLocalFile(const std::filesystem::path& path) const;
  bool isDataFile(const std::filesystem::path& path) const;

 private:
  std::filesystem::path ruffle_;
  std::filesystem::path data_;
  QString onlineHost_;
};

// Refuses what the policy does not allow. Files under the data folder are
// named by the movies without regard to case, as the program names them, so
// a request for a differently spelt existing file is redirected to it, and a
// request for a file the program writes goes to the user's copy when the
// data folder is read-only.
class MovieRequestInterceptor final : public QWebEngineUrlRequestInterceptor {
  Q_OBJECT
 public:
  MovieRequestInterceptor(MovieRequestPolicy policy, QObject* parent);
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 private:
  MovieRequestPolicy policy_;
};
