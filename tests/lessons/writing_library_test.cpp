/*
 * Tests for WritingLibrary, which opens writing.dll in the app folder, finds a named resource in
 * it and writes that resource's bytes over database/w/writing. Each test gets a fresh temporary
 * AppDir, seeded with an old writing file so that failures can be checked to leave it untouched.
 * Fixture libraries are copied in as writing.dll, and failures are read back as AppError messages
 * through errorOf. The tests cover both 32-bit and 64-bit images, lookup of names and numbers
 * regardless of case, a missing or damaged library, reuse of an open library, and a failed write.
 */
#include "lessons/writing_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/app_state.h"
#include "app/error_text.h"

namespace fs = std::filesystem;

namespace {

// Built from fixtures/writing.rc by the mingw resource compiler and linker.
const fs::path FixtureDir = PELLAVO_PE_FIXTURE_DIR;
const char* const Pe32Library = "writing32.dll";
const char* const Pe32PlusLibrary = "writing64.dll";
const std::string OldAnimation = "the previous character";
// The length argument keeps the embedded zero byte, so the test fails if the copy stops at the
// first NUL.
const std::string RenAnimation("ren-stroke\0tail", 15);
// A zero byte and high bytes check that the resource is copied as raw binary, not as text.
const std::string DaAnimation{'\x00', '\x01', '\xFF', '\xFE', 'a', 'b'};

std::string readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Any exception other than AppError propagates and fails the test, and a call that succeeds gives
// "no error", so a missing failure still shows up as a mismatch.
std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const AppError& error) {
    return error.what();
  }
  return "no error";
}

class WritingLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp needs the trailing XXXXXX and rewrites it in place inside the string buffer, so
    // pattern holds the real directory name afterwards.
    std::string pattern = (fs::temp_directory_path() / "pellavo-writing-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    appDir_ = pattern;
    // AppDir takes the trailing slash, so the code under test can append relative paths to it
    // directly.
    state_.AppDir = pattern + "/";
    fs::create_directories(appDir_ / "database" / "w");
    // Seeding an old animation lets failure tests prove that the file was not truncated or
    // replaced.
    writeFile(writingFile(), OldAnimation);
  }
  void TearDown() override { fs::remove_all(appDir_); }

  void installLibrary(const char* fixture) {
    fs::copy_file(FixtureDir / fixture, appDir_ / "writing.dll", fs::copy_options::overwrite_existing);
  }
  fs::path writingFile() const { return appDir_ / "database" / "w" / "writing"; }

  fs::path appDir_;
  AppState state_;
  WritingLibrary library_;
};

// The rows run in order on one library; each writes over the file the row
// before it left, a longer animation included.
TEST_F(WritingLibraryTest, CopiesTheNamedAnimationOutOfPe32AndPe32PlusLibraries) {
  struct Row {
    const char* name;
    std::string expected;
  };
  const Row rows[] = {
      {"ren", RenAnimation}, {"Da", DaAnimation}, {"REN", RenAnimation},
      {"#123", "numbered"},  {"two", "english"},  {"人", "person"},
  };
  for (const char* fixture : {Pe32Library, Pe32PlusLibrary}) {
    installLibrary(fixture);
    // A fresh library for each fixture keeps the 32-bit image from staying open while the 64-bit
    // one is tested.
    WritingLibrary library;
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(fixture) + ": " + row.name);
      library.ExtractWriting(state_, row.name);
      EXPECT_EQ(readFile(writingFile()), row.expected);
    }
  }
}

TEST_F(WritingLibraryTest, TwoCardsInARowLeaveOnlyTheSecondAnimation) {
  installLibrary(Pe32PlusLibrary);
  // The process-wide library is reset before and after, so a handle opened here does not carry
  // over into other tests.
  programWritingLibrary().reset();
  ExtractWriting(state_, "ren");
  ExtractWriting(state_, "da");
  EXPECT_EQ(readFile(writingFile()), DaAnimation);
  programWritingLibrary().reset();
}

TEST_F(WritingLibraryTest, MissingResourceFailsAndKeepsTheOldFile) {
  installLibrary(Pe32PlusLibrary);
  // "#123" resolves in the table above, so "#124" is a well-formed number that has no resource,
  // and "#" is a marker with no number after it.
  for (const char* name : {"nope", "html", "", "#124", "#"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(errorOf([&] { library_.ExtractWriting(state_, name); }),
              formatMessage("Resource %s not found", name));
    EXPECT_EQ(readFile(writingFile()), OldAnimation);
  }
}

TEST_F(WritingLibraryTest, MissingOrBrokenLibraryReadsAsResourceNotFound) {
  struct Row {
    const char* label;
    std::function<void(const fs::path&)> place;
  };
  const Row rows[] = {
      {"absent", [](const fs::path&) {}},
      {"not a PE image", [](const fs::path& dll) { writeFile(dll, "MZ but nothing else"); }},
      {"cut short",
       [](const fs::path& dll) { writeFile(dll, readFile(FixtureDir / Pe32Library).substr(0, 300)); }},
      {"a folder", [](const fs::path& dll) { fs::create_directory(dll); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const fs::path dll = appDir_ / "writing.dll";
    // remove_all also clears the folder left by the previous row, so each row starts with no
    // writing.dll at all.
    fs::remove_all(dll);
    row.place(dll);
    WritingLibrary library;
    EXPECT_EQ(errorOf([&] { library.ExtractWriting(state_, "ren"); }), "Resource ren not found");
    EXPECT_EQ(readFile(writingFile()), OldAnimation);
  }
}

TEST_F(WritingLibraryTest, KeepsTheLibraryOpenAndRetriesAFailedOpen) {
  // Nothing is installed yet, so the open fails, and the next call must try again instead of
  // remembering the failure.
  EXPECT_EQ(errorOf([&] { library_.ExtractWriting(state_, "ren"); }), "Resource ren not found");
  installLibrary(Pe32PlusLibrary);
  library_.ExtractWriting(state_, "ren");
  // Once it is open, the library stays usable after the file is deleted; only reset drops the
  // handle and forces a new open.
  fs::remove(appDir_ / "writing.dll");
  library_.ExtractWriting(state_, "two");
  EXPECT_EQ(readFile(writingFile()), "english");
  library_.reset();
  EXPECT_EQ(errorOf([&] { library_.ExtractWriting(state_, "ren"); }), "Resource ren not found");
}

TEST_F(WritingLibraryTest, FindsLibraryAndFolderSpelledInAnotherCase) {
  fs::remove_all(appDir_ / "database");
  fs::create_directories(appDir_ / "DataBase" / "W");
  // The library, the data folder and its subfolder are each spelled in a different case, so the
  // lookup has to match names without regard to case.
  fs::copy_file(FixtureDir / Pe32Library, appDir_ / "Writing.DLL");
  library_.ExtractWriting(state_, "ren");
  EXPECT_EQ(readFile(appDir_ / "DataBase" / "W" / "writing"), RenAnimation);
}

TEST_F(WritingLibraryTest, WriteFailureNamesThePathAndTheReason) {
  installLibrary(Pe32PlusLibrary);
  // Removing the target folder makes the write fail, and the message must carry both the full path
  // and the system's error text.
  fs::remove_all(appDir_ / "database" / "w");
  const std::string message = errorOf([&] { library_.ExtractWriting(state_, "ren"); });
  EXPECT_NE(message.find((appDir_ / "database" / "w" / "writing").string()), std::string::npos) << message;
  EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
}

}  // namespace
