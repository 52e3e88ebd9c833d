/*
 * Checks file-name mask matching and the folder listing built on it: a mask takes * and ?
 * wildcards and ignores case, and listing a path that ends in a mask returns the matching names,
 * hidden files and folders alike, in the order the file system yields them.
 */
#include "platform/file_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

TEST(MatchesMask, WildcardsAndCase) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  // The mask must cover the whole name: "*.mp3" fails on "song.mp3.txt", "?" stands for exactly
  // one character, and "*" accepts even the empty name.
  const Case cases[] = {
      {"song.mp3", "*.mp3", true},      {"SONG.MP3", "*.mp3", true},      {".mp3", "*.mp3", true},
      {"a.b.mp3", "*.mp3", true},       {"song.mp3.txt", "*.mp3", false}, {"song.mp", "*.mp3", false},
      {"songmp3", "*.mp3", false},      {"a.mp3", "?.mp3", true},         {"ab.mp3", "?.mp3", false},
      {"春天 & 夏.mp3", "*.mp3", true}, {"x.mp3mp3", "*mp3", true},       {"", "*", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(matchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
  }
}

TEST(ListMatchingEntries, EveryKindOfEntryInTheFileSystemsOrder) {
  TempFolder data;
  for (const char* file : {"b.mp3", "A.MP3", ".hidden.mp3", "c.mp3.txt", "d.wav", "春天.mp3"}) {
    data.write(std::string("database/M/") + file, "x");
  }
  std::filesystem::create_directories(data / "database/M/folder.mp3");

  // The expected list is read from the folder itself, so it carries the file system's own order,
  // which the listing must keep.
  std::vector<std::string> expected;
  for (const auto& entry : std::filesystem::directory_iterator(data / "database/M")) {
    const std::string name = entry.path().filename().string();
    if (name != "c.mp3.txt" && name != "d.wav") {
      expected.push_back(name);
    }
  }
  ASSERT_EQ(expected.size(), 5u);
  // The folder is spelled in another case on purpose: names match without regard to it.
  EXPECT_EQ(listMatchingEntries(data.path() + "database\\m\\*.mp3"), expected);
}

TEST(ListMatchingEntries, MissingFolderListsNothing) {
  TempFolder data;
  EXPECT_TRUE(listMatchingEntries(data.path() + "database\\M\\*.mp3").empty());
  data.write("database/M", "a file where the folder should be");
  EXPECT_TRUE(listMatchingEntries(data.path() + "database\\M\\*.mp3").empty());
}

}  // namespace
