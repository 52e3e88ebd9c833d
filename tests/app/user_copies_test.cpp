/*
 * Tests usePerUserCopiesIfReadOnly with a fake install and a user folder beside it, both inside
 * one temporary folder. When database/X or database/w in the install is not writable, the settings
 * and writing files resolve into the user folder, and the settings copy is seeded from the
 * install. Other data paths still resolve into the install. TearDown restores write permission and
 * clears the redirection, so later tests see plain paths.
 */
#include "app/user_copies.h"

#include <gtest/gtest.h>

#include "app/data_paths.h"
#include "app/settings_file.h"
#include "lessons/writing_library.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// An install (database with the settings file and a catalogue) and a user's
// data folder beside it.
class UserCopies : public testing::Test {
 protected:
  void SetUp() override {
    install.write("app/database/X/config.xml", "installed");
    install.write("app/database/w/all.xml", "catalogue");
    // appDir ends in a separator, so data paths are appended to it as plain text.
    appDir = install.path() + "app/";
  }
  void TearDown() override {
    makeWritable("database/X");
    makeWritable("database/w");
    // Empty arguments clear the redirection, so the next test starts without per-user copies.
    redirectWrittenFiles({}, {}, {});
  }

  // 0555 takes away write permission but keeps the folder listable; 0755 gives the owner write
  // access back, which TearDown needs so the temporary tree can be deleted.
  void makeReadOnly(const char* folder) const { fs::permissions(install / "app" / folder, fs::perms(0555)); }
  void makeWritable(const char* folder) const { fs::permissions(install / "app" / folder, fs::perms(0755)); }
  fs::path userFolder() const { return install / "user" / "pellavo"; }

  TempFolder install;
  std::string appDir;
};

TEST_F(UserCopies, WritableDataFolderKeepsItsOwnFiles) {
  usePerUserCopiesIfReadOnly(appDir, userFolder());
  EXPECT_EQ(resolveDataPath(appDir + SettingsWritePath), install / "app/database/X/config.xml");
  EXPECT_EQ(resolveDataPath(appDir + WritingFilePath), install / "app/database/w/writing");
  // A writable install must not even create the user folder.
  EXPECT_FALSE(fs::exists(userFolder()));
}

TEST_F(UserCopies, ReadOnlyInstallGivesTheUserCopiesOfTheWrittenFilesOnly) {
  // Either folder being read-only is enough to move both written files to copies.
  for (const char* readOnly : {"database/X", "database/w"}) {
    SCOPED_TRACE(readOnly);
    makeReadOnly(readOnly);
    usePerUserCopiesIfReadOnly(appDir, userFolder());

    // Both spellings of the settings file lead to the copy, seeded from the install.
    const fs::path settings = resolveDataPath(appDir + SettingsReadPath);
    EXPECT_EQ(settings, resolveDataPath(appDir + SettingsWritePath));
    // Three parent steps from the settings copy lead to the user folder, so it sits two folders
    // below it, as in the install.
    EXPECT_EQ(settings.parent_path().parent_path().parent_path(), userFolder());
    EXPECT_EQ(install.read("user/pellavo/" + settings.lexically_relative(userFolder()).string()),
              "installed");
    EXPECT_TRUE(isPerUserCopy(settings));

    // The copies can be written; everything else still comes from the install.
    writeFileAtomically(resolveDataPath(appDir + WritingFilePath), "strokes", Durability::Volatile);
    EXPECT_EQ(install.read("user/pellavo/database/w/writing"), "strokes");
    // The catalogue, which is never written, still resolves into the install, even with its name
    // spelled in different case.
    EXPECT_EQ(resolveDataPath(appDir + "database\\W\\ALL.xml"), install / "app/database/w/all.xml");
    EXPECT_FALSE(isPerUserCopy(install / "app/database/w/all.xml"));
    makeWritable(readOnly);
    // Both are reset inside the loop, so the second folder is tried against a writable install.
    redirectWrittenFiles({}, {}, {});
  }
}

TEST_F(UserCopies, TheUsersProgressSurvivesTheNextStart) {
  makeReadOnly("database/X");
  usePerUserCopiesIfReadOnly(appDir, userFolder());
  writeFileAtomically(resolveDataPath(appDir + SettingsWritePath), "progress");
  // The second call stands for the next start: the existing copy must be kept rather than seeded
  // again from the install.
  usePerUserCopiesIfReadOnly(appDir, userFolder());
  EXPECT_EQ(
      install.read((resolveDataPath(appDir + SettingsReadPath).lexically_relative(install / "")).string()),
      "progress");
  EXPECT_EQ(install.read("app/database/X/config.xml"), "installed");
}

TEST_F(UserCopies, WithoutAUserFolderTheInstalledFilesStayInUse) {
  install.write("blocker", "a file where the user's folder would have to be");
  makeReadOnly("database/X");
  // A plain file named blocker sits where the user folder's parent should be, so the folder cannot
  // be created; the install stays in use and no copy is reported.
  usePerUserCopiesIfReadOnly(appDir, install / "blocker" / "pellavo");
  EXPECT_EQ(resolveDataPath(appDir + SettingsReadPath), install / "app/database/X/config.xml");
  EXPECT_FALSE(isPerUserCopy(install / "blocker/pellavo/database/x/config.xml"));
}

}  // namespace
