/*
 * Checks the data-path helpers against a real temporary tree. resolveDataPath turns a backslash-
 * or slash-separated relative path under the folder into the on-disk path, matching each component
 * exactly or without regard to case. fileExists is true only for regular files.
 * writeFileAtomically replaces a whole file and leaves nothing behind, whether it succeeds or
 * fails.
 */
#include "app/data_paths.h"

#include <gtest/gtest.h>

#include "app/error_text.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class DataPaths : public testing::Test {
 protected:
  void SetUp() override {
    // The tree mixes upper- and lower-case names, so a request spelled differently can be seen
    // landing on the real spelling on disk.
    folder.write("database/X/config.xml", "<a/>");
    folder.write("database/w/all.xml", "<a/>");
    folder.write("database/M/music.swf", "swf");
    // Writing a file inside it makes Folder.swf a directory, which fileExists must reject even
    // though its name looks like a file.
    folder.write("database/M/Folder.swf/inside", "");
    folder.write("database/p/Next.bmp", "bmp");
  }
  TempFolder folder;
};

TEST_F(DataPaths, MatchesEachComponentExactlyOrWithoutRegardToCase) {
  const struct {
    const char* relative;
    const char* resolved;
  } rows[] = {
      {"database\\X\\config.xml", "database/X/config.xml"},
      {"database\\x\\config.xml", "database/X/config.xml"},
      {"database/W/all.xml", "database/w/all.xml"},
      {"DATABASE\\W\\ALL.XML", "database/w/all.xml"},
      {"database\\M\\Music.swf", "database/M/music.swf"},
      {"database\\p\\next.BMP", "database/p/Next.bmp"},
      // Missing parts are kept as spelled, below the part that still matched.
      {"database\\w\\writing", "database/w/writing"},
      {"database\\Q\\New\\file", "database/Q/New/file"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(resolveDataPath(folder.path() + row.relative), folder / row.resolved) << row.relative;
  }
}

TEST_F(DataPaths, FileExistsSaysNoForFoldersAndMissingFiles) {
  EXPECT_TRUE(fileExists(folder.path() + "database\\M\\Music.swf"));
  EXPECT_FALSE(fileExists(folder.path() + "database\\M\\Folder.swf"));
  EXPECT_FALSE(fileExists(folder.path() + "database\\M\\other.swf"));
  EXPECT_FALSE(fileExists(folder.path()));  // AppDir alone is a folder
}

TEST(AtomicWrite, ReplacesTheWholeFileAndKeepsNoTemporaryBehind) {
  TempFolder folder;
  // The old content is longer than the new, so a write that only overwrote the start would leave a
  // tail and fail the read check.
  const auto file = folder.write("w/writing", "an old, longer animation");
  writeFileAtomically(file, "new");
  EXPECT_EQ(folder.read("w/writing"), "new");
  // A count of one in w shows that no temporary file outlived the call beside the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "w"), fs::directory_iterator()), 1);
}

TEST(AtomicWrite, AFailedWriteLeavesTheOldFileIntact) {
  TempFolder folder;
  const auto file = folder.write("x/config.xml", "old");
  // A read-only target makes the replacement fail; the old bytes must still be there after the
  // AppError.
  fs::permissions(file, fs::perms::owner_read);
  EXPECT_THROW(writeFileAtomically(file, "new"), AppError);
  EXPECT_EQ(folder.read("x/config.xml"), "old");
  // A missing parent folder is a second way to fail, also reported as AppError.
  EXPECT_THROW(writeFileAtomically(folder / "no-such-folder/file", "new"), AppError);
}

}  // namespace
