/*
 * Records each MovieHost call in order, as an operation name and a text argument. It also keeps
 * the last movie address and answers Playing from the settable flag.
 */
#include "movie/recording_movie_host.h"

#include <algorithm>

void RecordingMovieHost::Movie(const std::string& address) {
  movie_ = address;
  calls.push_back({"Movie", address});
}

void RecordingMovieHost::Play() { calls.push_back({"Play", {}}); }

void RecordingMovieHost::Stop() { calls.push_back({"Stop", {}}); }

void RecordingMovieHost::BackgroundColor(std::int32_t color) {
  calls.push_back({"BackgroundColor", std::to_string(color)});
}

bool RecordingMovieHost::Playing() {
  // Reads are logged as well, so calls holds them too, and commands() filters them out again.
  calls.push_back({"Playing", {}});
  return playing;
}

std::vector<RecordingMovieHost::Call> RecordingMovieHost::commands() const {
  std::vector<Call> result;
  // Keeps every call except the Playing reads, in the order they were made.
  std::ranges::copy_if(calls, std::back_inserter(result),
                       [](const Call& call) { return call.operation != "Playing"; });
  return result;
}
