/*
 * Maps the program's addresses, with either separator and any case, onto real paths. It also
 * redirects chosen files to per-user copies and writes files atomically. spelledPath spells each
 * component as found on disk. resolveDataPath then swaps any result that matches a redirected
 * install path for its copy. redirectedFiles is process-wide state, set by redirectWrittenFiles
 * and read by resolveDataPath and isPerUserCopy; redirects apply only once it is set.
 * writeFileAtomically writes a temporary file beside the target and renames it over the target.
 */
#include "app/data_paths.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "app/error_text.h"

namespace fs = std::filesystem;

namespace {

// Empty components are dropped, so "database\\\\w\\" gives {"database", "w"}. A leading separator
// is lost here, and spelledPath checks for it separately.
std::vector<std::string> splitComponents(std::string_view address) {
  std::vector<std::string> parts;
  std::string current;
  for (const char c : address) {
    if (c == '/' || c == '\\') {
      if (!current.empty()) {
        parts.push_back(std::move(current));
      }
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) {
    parts.push_back(std::move(current));
  }
  return parts;
}

// Only ASCII A–Z are folded, and texts of different lengths never match. UTF-8 bytes outside ASCII
// must match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// The component as it is spelled in folder, or empty when nothing matches.
std::string findInFolder(const fs::path& folder, const std::string& component) {
  // An exact name wins. Otherwise the first matching entry in directory order is used. An error
  // from iterating ends the search with an empty result.
  std::error_code error;
  if (fs::exists(folder / component, error)) {
    return component;
  }
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (equalsIgnoringCase(name, component)) {
      return name;
    }
  }
  return {};
}

// The files redirected to per-user copies: where the program would find each
// (spelled as it is on disk up to the first missing part) and its copy.
struct RedirectedFile {
  fs::path installed;
  fs::path copy;
};
std::vector<RedirectedFile> redirectedFiles;

// Example: for "database\\W\\s.xml", where only database/w exists, "W" finds "w" and the result is
// database/w/s.xml. Once one component is missing, stillMatching stays false and every later one
// is kept as written. "." and ".." are appended without a lookup.
fs::path spelledPath(std::string_view address) {
  const bool absolute = !address.empty() && (address.front() == '/' || address.front() == '\\');
  fs::path resolved = absolute ? fs::path("/") : fs::path();
  bool stillMatching = true;
  for (const std::string& component : splitComponents(address)) {
    if (component == "." || component == "..") {
      resolved /= component;
      continue;
    }
    // A relative first component is looked up in the current directory.
    const fs::path folder = resolved.empty() ? fs::path(".") : resolved;
    std::string spelled;
    if (stillMatching) {
      spelled = findInFolder(folder, component);
    }
    if (spelled.empty()) {
      stillMatching = false;  // below a missing folder nothing can match
      spelled = component;
    }
    resolved /= spelled;
  }
  return resolved;
}

bool samePathIgnoringCase(const fs::path& a, const fs::path& b) {
  return equalsIgnoringCase(a.lexically_normal().string(), b.lexically_normal().string());
}

}  // namespace

void redirectWrittenFiles(const fs::path& appDir, const fs::path& userFolder,
                          const std::vector<std::string>& addresses) {
  // Clearing first means a call with an empty userFolder turns every redirect off.
  redirectedFiles.clear();
  if (userFolder.empty()) {
    return;
  }
  for (const std::string& address : addresses) {
    // Both paths are spelled now, at setup. A copy that does not exist yet keeps the address's
    // spelling from its first missing part on.
    redirectedFiles.push_back({.installed = spelledPath(appDir.string() + "/" + address),
                               .copy = spelledPath(userFolder.string() + "/" + address)});
  }
}

// Compares the normalised paths exactly, with case, unlike the case-insensitive match in
// resolveDataPath.
bool isPerUserCopy(const fs::path& path) {
  return std::ranges::any_of(redirectedFiles, [&](const RedirectedFile& file) {
    return file.copy.lexically_normal() == path.lexically_normal();
  });
}

fs::path resolveDataPath(std::string_view address) {
  fs::path resolved = spelledPath(address);
  // The first redirected file whose install path matches is used.
  for (const RedirectedFile& file : redirectedFiles) {
    if (samePathIgnoringCase(resolved, file.installed)) {
      return file.copy;
    }
  }
  return resolved;
}

bool fileExists(std::string_view address) {
  std::error_code error;
  // Any error, such as a missing path or a folder, gives false.
  return fs::is_regular_file(resolveDataPath(address), error);
}

namespace {
std::string executableFolderOverride;
}

void overrideExecutableFolder(std::string folder) { executableFolderOverride = std::move(folder); }

// An override is returned as given; only the real folder gets a '/' appended.
std::string executableFolder() {
  if (!executableFolderOverride.empty()) {
    return executableFolderOverride;
  }
  std::string folder = QDir(QCoreApplication::applicationDirPath()).absolutePath().toStdString();
  if (folder.empty() || folder.back() != '/') {
    folder += '/';
  }
  return folder;
}

namespace {

[[noreturn]] void throwFileError(const fs::path& path, int error) {
  throw AppError("Cannot create file \"" + path.string() + "\". " + std::strerror(error));
}

// Closes the descriptor unless release() took it. release() is called before close(), so a failed
// close is not repeated by the destructor.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Loops because write() may write fewer bytes than asked. EINTR retries; any other error throws.
void writeAll(int fd, std::string_view bytes, const fs::path& path) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      throwFileError(path, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

// Example: a file with mode 0444 passes access() for root, but it has no write bit, so the result
// is EACCES.
int writeRefusal(const fs::path& path) {
  if (::access(path.c_str(), W_OK) != 0) {
    return errno;
  }
  std::error_code error;
  constexpr auto anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (fs::status(path, error).permissions() & anyWrite) == fs::perms::none ? EACCES : 0;
}

void writeFileAtomically(const fs::path& path, std::string_view bytes, Durability durability) {
  std::error_code error;
  // An error while checking counts as not replacing, so the new file gets 0644.
  const bool replacing = fs::exists(path, error);
  // A read-only file stays untouched, as writing it in place would.
  if (replacing) {
    if (const int refusal = writeRefusal(path)) {
      throwFileError(path, refusal);
    }
  }
  fs::path temporary = path;
  // The temporary file lives in the same folder, so the rename stays on one file system. mkstemp
  // fills in the X's, so the path is taken back from the pattern.
  temporary += ".tmp-XXXXXX";
  std::string pattern = temporary.string();
  FileDescriptor file(::mkstemp(pattern.data()));
  if (file.get() < 0) {
    throwFileError(path, errno);
  }
  temporary = pattern;
  try {
    writeAll(file.get(), bytes, path);
    // A Volatile write skips fsync. A failed fsync or close throws with the errno it left.
    const bool synced = durability == Durability::Volatile || ::fsync(file.get()) == 0;
    if (!synced || ::close(file.release()) != 0) {
      throwFileError(path, errno);
    }
    // Keep the permissions an existing file had; a new one gets the usual 0644.
    const auto permissions = replacing ? fs::status(path, error).permissions() : fs::perms(0644);
    // Failure to set permissions is ignored; the rename still goes ahead.
    fs::permissions(temporary, permissions, error);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
      throwFileError(path, errno);
    }
  } catch (...) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
}
