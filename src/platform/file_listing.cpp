/*
 * Lists the entries of one folder whose names fit a wildcard mask. listMatchingEntries splits the
 * pattern at its last slash or backslash into a folder and a mask, opens the folder with opendir
 * and tests each name except the dot entries with matchesMask. The matcher walks name and mask
 * once and remembers only the last star, so a later mismatch retries from there.
 */
#include "platform/file_listing.h"

#include <memory>

#include <dirent.h>

#include "app/data_paths.h"

namespace {

// Only ASCII A to Z are folded; every other byte, including those of multi-byte characters, must
// match exactly.
char lowered(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

struct FolderCloser {
  void operator()(DIR* folder) const { ::closedir(folder); }
};

}  // namespace

bool matchesMask(std::string_view name, std::string_view mask) {
  // Greedy matching with one back-tracking point: the last "*" seen.
  std::size_t n = 0;
  std::size_t m = 0;
  std::size_t starAt = std::string_view::npos;
  std::size_t resumeAt = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starAt = m++;
      resumeAt = n;
    } else if (m < mask.size() && (mask[m] == '?' || lowered(mask[m]) == lowered(name[n]))) {
      ++m;
      ++n;
    } else if (starAt != std::string_view::npos) {
      // The star swallows one more character of the name and the mask restarts just after it. For
      // name "abcd" and mask "a*d", "b" fails against "d", then "c" does, then "d" matches and
      // both ends are reached.
      m = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  // Stars left at the end match an empty rest, so "abc" fits "abc*".
  while (m < mask.size() && mask[m] == '*') {
    ++m;
  }
  return m == mask.size();
}

std::vector<std::string> listMatchingEntries(std::string_view pattern) {
  const std::size_t split = pattern.find_last_of("\\/");
  const std::string_view folder =
      split == std::string_view::npos ? std::string_view() : pattern.substr(0, split + 1);
  const std::string_view mask = split == std::string_view::npos ? pattern : pattern.substr(split + 1);

  std::vector<std::string> names;
  // A pattern with no separator lists the current folder.
  const auto path = folder.empty() ? std::filesystem::path(".") : resolveDataPath(folder);
  // readdir rather than a sorted listing: the order is the file system's own.
  const std::unique_ptr<DIR, FolderCloser> listing(::opendir(path.c_str()));
  if (!listing) {
    return names;
  }
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") {
      continue;
    }
    if (matchesMask(name, mask)) {
      names.emplace_back(name);
    }
  }
  return names;
}
