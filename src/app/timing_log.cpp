#include "app/timing_log.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

int logFile() {
  static const int fd = [] {
    const char* path = std::getenv("PELLAVO_TIMING_LOG");
    return path == nullptr ? -1 : ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  }();
  return fd;
}

}  // namespace

void logMoment(std::string_view what) {
  const int fd = logFile();
  if (fd < 0) {
    return;
  }
  // steady_clock is CLOCK_MONOTONIC here, which the benchmark reads too.
  const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  std::string line = std::to_string(now.count()) + ' ';
  line.append(what);
  line += '\n';
  // One write per line: with O_APPEND, lines never interleave.
  static_cast<void>(::write(fd, line.data(), line.size()));
}
