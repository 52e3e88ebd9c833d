/*
 * Tests PlayItem, which turns a list position and the window caption into commands for a
 * RecordingMovieHost. For the caption 识字 it builds a local Word.swf card from an entry's fields
 * and writes the writing.dll resource named by the entry's bx field to database/w/writing. For the
 * other mode captions it plays the entry's url, locally if that path is an existing file and
 * otherwise under OnlineBase. SetUp lays out a temporary app folder, copies the PE fixture in as
 * writing.dll, and loads the three-entry catalogue into CatalogueEntries on page 1. The remaining
 * tests check page offsets and that failures stop before the movie changes.
 */
#include "lessons/item_playback.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/xml_document.h"
#include "lessons/writing_library.h"
#include "movie/recording_movie_host.h"
#include "support/temp_folder.h"

namespace {

using Call = RecordingMovieHost::Call;

// Three entries; the first is a character card, all have a url.
const char* const Catalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<list>
  <item><title>人</title><bx>ren</bx><ci1>大人</ci1><ci2>人们</ci2><ju>a&amp;b=c</ju><py>rén</py><bs>人</bs><bh>2</bh><url>database\s\one.swf</url></item>
  <item><title>口</title><bx>da</bx><url>database\s\missing.swf</url></item>
  <item><title>folder</title><url>database\s\folder.swf</url></item>
</list>)";

class PlayItemTest : public testing::Test {
 protected:
  void SetUp() override {
    folder.write("database/s/one.swf", "swf");
    // Writing a file inside folder.swf makes that path a directory, so it exists but is not a
    // file.
    folder.write("database/s/folder.swf/inside", "");
    // Known prior content, so each test can tell whether the animation was rewritten.
    folder.write("database/w/writing", "old animation");
    std::filesystem::copy_file(std::filesystem::path(PELLAVO_PE_FIXTURE_DIR) / "writing64.dll",
                               folder / "writing.dll");
    folder.write("database/w/c.xml", Catalogue);
    document.loadFromFile(folder / "database/w/c.xml");
    state.AppDir = folder.path();
    // The root's child nodes are the entries; on page 1 a position equals its index.
    state.CatalogueEntries = std::make_shared<const xml::NodeList>(document.documentElement().childNodes());
    state.CurrentPage = 1;
  }

  // Returns the AppError text, or "" on success, so each case compares a single string.
  std::string play(const std::string& caption, int position) {
    try {
      PlayItem(state, caption, movie, writing, position);
    } catch (const AppError& error) {
      return error.what();
    }
    return {};
  }

  TempFolder folder;
  xml::Document document;
  AppState state;
  RecordingMovieHost movie;
  WritingLibrary writing;
};

TEST_F(PlayItemTest, TheCharacterCardCarriesItsSevenFieldsInOrderUnescaped) {
  ASSERT_EQ(play("识字", 0), "");
  // Fields follow in a fixed order after zi: ci1, ci2, ju, py, bs, bh. The &amp; of ju arrives as
  // a bare & that is not escaped in the query.
  const std::string card = folder.path() +
                           "database\\w\\Word.swf?zi=人&ci1=大人&ci2=人们&ju=a&b=c&py=rén&bs=人&bh=2";
  EXPECT_EQ(movie.calls, (std::vector<Call>{{"BackgroundColor", "16777215"},
                                            {"Movie", card},
                                            {"BackgroundColor", "16777215"},
                                            {"Play", ""}}));
  // The length is given explicitly so the embedded NUL and the tail after it are kept.
  EXPECT_EQ(folder.read("database/w/writing"), std::string("ren-stroke\0tail", 15));
}

TEST_F(PlayItemTest, ACardWithEmptyFieldsLeavesNothingAfterTheirEqualsSigns) {
  ASSERT_EQ(play("识字", 1), "");
  // Entry 1 has only a title, bx and url, so every field after zi is empty.
  EXPECT_EQ(movie.movie(), folder.path() + "database\\w\\Word.swf?zi=口&ci1=&ci2=&ju=&py=&bs=&bh=");
}

struct ModeCase {
  const char* caption;
  int position;
  const char* address;  // "$" stands for AppDir, "@" for OnlineBase
};

TEST_F(PlayItemTest, OtherModesPlayTheUrlLocallyWhenItIsAFileElseOnline) {
  const ModeCase rows[] = {
      {"拼音", 0, "$database\\s\\one.swf"},  {"古诗", 0, "$database\\s\\one.swf"},
      {"游戏", 0, "$database\\s\\one.swf"},  {"儿歌", 0, "$database\\s\\one.swf"},
      {"故事", 0, "$database\\s\\one.swf"},  {"三字经", 0, "$database\\s\\one.swf"},
      {"百家姓", 0, "$database\\s\\one.swf"}, {"弟子规", 0, "$database\\s\\one.swf"},
      {"拼音", 1, "@database/s/missing.swf"},  // absent: online, with slashes
      {"拼音", 2, "@database/s/folder.swf"},   // a folder is no file
      {"播放", 0, "@"},                         // no mode: empty relative address
      {"识字 ", 0, "@"},                        // compared as whole texts
  };
  for (const auto& row : rows) {
    movie.calls.clear();
    ASSERT_EQ(play(row.caption, row.position), "") << row.caption;
    // "$" becomes AppDir and "@" becomes OnlineBase. For example, "@database/s/missing.swf"
    // becomes OnlineBase() + "database/s/missing.swf".
    std::string expected = row.address;
    expected = (expected[0] == '$' ? state.AppDir : OnlineBase()) + expected.substr(1);
    EXPECT_EQ(movie.calls, (std::vector<Call>{{"Movie", expected}, {"BackgroundColor", "16777215"},
                                              {"Play", ""}}))
        << row.caption << " " << row.position;
  }
  // Only the character card writes the animation file.
  EXPECT_EQ(folder.read("database/w/writing"), "old animation");
}

TEST_F(PlayItemTest, TheCharacterCardIsLocalEvenWhenWordSwfIsMissing) {
  ASSERT_FALSE(std::filesystem::exists(folder / "database/w/Word.swf"));
  ASSERT_EQ(play("识字", 0), "");
  EXPECT_EQ(movie.movie().rfind(state.AppDir, 0), 0u);
}

TEST_F(PlayItemTest, APageBelowOneIsRaisedToOneAndPagesOffsetTheIndex) {
  state.CurrentPage = 0;
  ASSERT_EQ(play("拼音", 0), "");
  EXPECT_EQ(state.CurrentPage, 1);

  state.CurrentPage = 3;
  // Page 3, position 0 gives index (3 - 1) * 500 + 0 = 1000, past the three entries. Page -4 is
  // raised to 1, so position 2 is index 2 and valid.
  EXPECT_EQ(play("拼音", 0), "List index out of bounds (1000)");
  state.CurrentPage = -4;
  EXPECT_EQ(play("拼音", 2), "");
  EXPECT_EQ(state.CurrentPage, 1);
}

TEST_F(PlayItemTest, FailuresKeepTheMovieTheHostHad) {
  // Index 7 fails before any call reaches the host.
  EXPECT_EQ(play("识字", 7), "List index out of bounds (7)");
  EXPECT_TRUE(movie.calls.empty());

  // "da" is in the library; a missing name fails before anything is loaded.
  document.documentElement().childNodes().at(1).child("bx").setText("nosuch");
  EXPECT_EQ(play("识字", 1), "Resource nosuch not found");
  // Only the first BackgroundColor went out: the resource lookup comes before Movie, and the old
  // animation stays.
  EXPECT_EQ(movie.calls, (std::vector<Call>{{"BackgroundColor", "16777215"}}));
  EXPECT_EQ(folder.read("database/w/writing"), "old animation");

  state.CatalogueEntries.reset();
  // With no entry list, every index is out of bounds; it is reported with index 0.
  EXPECT_EQ(play("拼音", 0), "List index out of bounds (0)");
}

TEST_F(PlayItemTest, TwoCardsInARowLeaveOnlyTheSecondAnimation) {
  ASSERT_EQ(play("识字", 0), "");
  ASSERT_EQ(play("识字", 1), "");
  // The second card's "da" resource replaces the whole file, so nothing of "ren-stroke" remains.
  EXPECT_EQ(folder.read("database/w/writing"), std::string("\x00\x01\xFF\xFE" "ab", 6));
}

TEST(OnlineBase, IsOneHttpsAddressEndingInASlash) {
  EXPECT_EQ(OnlineBase().rfind("https://", 0), 0u);
  EXPECT_EQ(OnlineBase().back(), '/');
  // Backslashes become slashes; spaces are kept as they are.
  EXPECT_EQ(onlineAddress("database\\s\\a b\\c.swf"), OnlineBase() + "database/s/a b/c.swf");
}

}  // namespace
