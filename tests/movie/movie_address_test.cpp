// How addresses handed to Movie become what the player loads, and what the
// movie page may read.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/data_paths.h"
#include "movie/ruffle/movie_address.h"
#include "movie/ruffle/movie_request_policy.h"

namespace fs = std::filesystem;

namespace {

// name becomes the suffix of the generated test name through the lambda passed to
// INSTANTIATE_TEST_SUITE_P.
struct ParametersCase {
  const char* name;
  const char* query;
  MovieParameters expected;
};

class ParseMovieParameters : public testing::TestWithParam<ParametersCase> {};

// Percent escapes and plus signs stay as written, so values reach the movie exactly as they
// appeared in the address.
TEST_P(ParseMovieParameters, SplitsWithoutDecoding) {
  EXPECT_EQ(parseMovieParameters(GetParam().query), GetParam().expected);
}

// Pairs are split on & and then on the first = only, so "k=v=w" gives k with "v=w"; empty pairs
// and pairs with an empty name, such as "=x", are dropped, while a name with no = keeps an empty
// value.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseMovieParameters,
    testing::Values(ParametersCase{"card",
                                   "zi=人&ci1=人们&ci2=&ju=我 爱 你&py=rén&bs=亻&bh=2",
                                   {{"zi", "人"},
                                    {"ci1", "人们"},
                                    {"ci2", ""},
                                    {"ju", "我 爱 你"},
                                    {"py", "rén"},
                                    {"bs", "亻"},
                                    {"bh", "2"}}},
                    ParametersCase{"escapes_stay", "a=x%20y&b=1+2", {{"a", "x%20y"}, {"b", "1+2"}}},
                    ParametersCase{"first_equals_splits", "k=v=w", {{"k", "v=w"}}},
                    ParametersCase{"no_equals_is_empty_value", "flag&a=1", {{"flag", ""}, {"a", "1"}}},
                    ParametersCase{"empty_pairs_and_names_dropped", "&&=x&a=1&", {{"a", "1"}}},
                    ParametersCase{"empty_query", "", {}},
                    ParametersCase{"question_mark_in_value", "u=a?b", {{"u", "a?b"}}}),
    [](const testing::TestParamInfo<ParametersCase>& row) { return std::string(row.param.name); });

// An AppDir with a data folder, a file in it and one beside it.
class MovieAddress : public testing::Test {
 protected:
  // The layout puts one file inside the data folder, one in AppDir beside it, and one in
  // database2, a sibling whose name starts like database, so a containment check that only
  // compares prefixes would fail.
  void SetUp() override {
    ASSERT_TRUE(temporary.isValid());
    root = fs::path(temporary.path().toStdString());
    folders = {.appDir = root / "app", .ruffle = root / "app" / "ruffle", .data = root / "app" / "database"};
    fs::create_directories(folders.data / "w");
    fs::create_directories(folders.ruffle);
    touch(folders.data / "w" / "Word.swf");
    touch(folders.appDir / "outside.swf");
    fs::create_directories(root / "app" / "database2");
    touch(root / "app" / "database2" / "near.swf");
    // The trailing slash matches how AppDir strings are passed elsewhere, so tests build addresses
    // by plain concatenation.
    appDir = folders.appDir.string() + "/";
  }

  // Writes a few bytes so that the file exists and is not empty.
  static void touch(const fs::path& file) { std::ofstream(file) << "FWS"; }

  MovieSource resolve(const std::string& address) const {
    return resolveMovieAddress(address, folders, policy());
  }
  MovieRequestPolicy policy() const { return MovieRequestPolicy(folders, OnlineBaseAddress); }
  QUrl local(const fs::path& file) const {
    return QUrl::fromLocalFile(QString::fromStdString(file.string()));
  }

  QTemporaryDir temporary;
  fs::path root;
  MovieFolders folders;
  std::string appDir;
};

TEST_F(MovieAddress, LocalPathWithBackslashesAndOtherCaseFindsTheFile) {
  // Backslashes become separators and each part is matched regardless of case, but the resolved
  // URL keeps the spelling on disk, Word.swf; the query is moved out of the URL into parameters.
  const MovieSource source = resolve(appDir + "DATABASE\\W\\word.SWF?zi=人&py=rén");
  EXPECT_EQ(source.url, local(folders.data / "w" / "Word.swf"));
  // The base is the movie's folder with a trailing separator, so relative loads inside the movie
  // resolve next to it.
  EXPECT_EQ(source.base, local(folders.data / "w" / ""));
  EXPECT_EQ(source.parameters, (MovieParameters{{"zi", "人"}, {"py", "rén"}}));
}

TEST_F(MovieAddress, ForwardSlashesAndRelativeToAppDir) {
  EXPECT_EQ(resolve(appDir + "database/w/Word.swf?Explain=x").url, local(folders.data / "w" / "Word.swf"));
  // An address without the AppDir prefix is taken as relative to AppDir.
  EXPECT_EQ(resolve("database\\w\\Word.swf").url, local(folders.data / "w" / "Word.swf"));
}

TEST_F(MovieAddress, NothingToPlayForMissingOrOutsideFiles) {
  // Each address yields an empty source: the file is missing, it sits outside the data folder
  // directly or through "..", it is only a prefix look-alike, it is a folder, or the address is
  // empty.
  for (const std::string& address : {
           appDir + "database\\w\\Missing.swf?zi=人",
           std::string("en.swf"),                 // beside the program, and not there
           appDir + "outside.swf",                // exists, but outside the data folder
           appDir + "database\\..\\outside.swf",  // the same, by a detour
           appDir + "database2\\near.swf",        // a folder whose name only starts alike
           appDir + "database\\w",                // a folder is no movie
           std::string(),
       }) {
    EXPECT_TRUE(resolve(address).empty()) << address;
  }
}

TEST_F(MovieAddress, OnlineMoviesOnlyFromTheContentServer) {
  // The space and the %41 show that the path and the parameters keep their text as written, while
  // the query is taken off the loaded URL.
  const MovieSource online = resolve(std::string(OnlineBaseAddress) + "gushi/a b.swf?x=%41&y=诗");
  EXPECT_EQ(online.url.host(), QStringLiteral("content.pellavo.example"));
  EXPECT_EQ(online.url.path(), QStringLiteral("/gushi/a b.swf"));
  EXPECT_FALSE(online.url.hasQuery());
  EXPECT_EQ(online.base.toString(), QStringLiteral("https://content.pellavo.example/gushi/"));
  EXPECT_EQ(online.parameters, (MovieParameters{{"x", "%41"}, {"y", "诗"}}));

  // Only the https scheme on that exact host counts as the content server; plain http and other
  // hosts give nothing to play.
  EXPECT_TRUE(resolve("http://content.pellavo.example/a.swf").empty());
  EXPECT_TRUE(resolve("https://elsewhere.example/a.swf").empty());
}

// Paths under ruffle or the data folder are allowed even if they do not exist, such as M/track
// one.mp3; the server is allowed only over https on its default port and as an exact host; blob
// and data URLs are allowed.
TEST_F(MovieAddress, PolicyLetsThePageReadOnlyItsOwnFilesTheDataAndTheServer) {
  const MovieRequestPolicy allowed = policy();
  struct Row {
    QUrl url;
    bool allowed;
  };
  const Row rows[] = {
      {local(folders.ruffle / "ruffle.js"), true},
      {local(folders.data / "w" / "writing"), true},
      {local(folders.data / "M" / "track one.mp3"), true},
      {local(folders.appDir / "outside.swf"), false},
      {local(root / "app" / "database2" / "near.swf"), false},
      {QUrl(QStringLiteral("file:///etc/passwd")), false},
      {QUrl(QStringLiteral("file://server/share/a.swf")), false},
      {QUrl(QStringLiteral("https://content.pellavo.example/w/a.swf")), true},
      {QUrl(QStringLiteral("https://content.pellavo.example:8443/w/a.swf")), false},
      {QUrl(QStringLiteral("http://content.pellavo.example/w/a.swf")), false},
      {QUrl(QStringLiteral("https://content.pellavo.example.evil.example/a.swf")), false},
      {QUrl(QStringLiteral("https://example.com/")), false},
      {QUrl(QStringLiteral("ftp://content.pellavo.example/a.swf")), false},
      {QUrl(QStringLiteral("qrc:/anything")), false},
      {QUrl(QStringLiteral("blob:file:///5d1f2c")), true},
      {QUrl(QStringLiteral("data:text/plain,x")), true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(allowed.allows(row.url), row.allowed) << row.url.toString().toStdString();
  }
}

// The same policy object is asked before and after the redirection is cleared, so allows must read
// the current redirection when it is called, not copy it at construction.
TEST_F(MovieAddress, PolicyLetsThePageReadTheUsersCopyOfTheWritingFileOnly) {
  const fs::path user = root / "user";
  redirectWrittenFiles(folders.appDir, user, {"database\\w\\writing"});
  const MovieRequestPolicy allowed = policy();
  EXPECT_TRUE(allowed.allows(local(user / "database" / "w" / "writing")));
  EXPECT_FALSE(allowed.allows(local(user / "database" / "w" / "other")));
  // Clearing the redirection also keeps the process-wide setting from leaking into other tests.
  redirectWrittenFiles({}, {}, {});
  EXPECT_FALSE(allowed.allows(local(user / "database" / "w" / "writing")));
}

}  // namespace
