#pragma once

#include <QUrl>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "movie/ruffle/movie_request_policy.h"

// The movie's variables, in the order the address gives them.
using MovieParameters = std::vector<std::pair<std::string, std::string>>;

// What the player is to load for one address handed to Movie.
struct MovieSource {
  QUrl url;   // the movie itself, without the query; empty: nothing to play
  QUrl base;  // the movie's own folder, which its relative loads start from
  MovieParameters parameters;

  bool empty() const { return url.isEmpty(); }
};

// Splits "name=value&name=value" on "&" and then on the first "=" of each
// pair. Values stay exactly as written: no percent-decoding, no "+" for
// space, Chinese as it is. Pairs without a name are dropped.
MovieParameters parseMovieParameters(std::string_view query);

// The address is split at its first "?"; the part after it becomes the
// movie's variables. An http(s) address is taken as it stands; anything else
// is a local path, absolute or relative to AppDir, with backslashes or
// slashes, matched without regard to case. A movie the policy refuses, or a
// local file that does not exist, gives an empty source: a calm, empty stage.
MovieSource resolveMovieAddress(std::string_view address, const MovieFolders& folders,
                                const MovieRequestPolicy& policy);
