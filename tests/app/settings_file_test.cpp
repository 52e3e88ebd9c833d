/*
 * Tests readSettings, writeStudyPosition and writeMusicSwitch against settings files built in a
 * temporary data folder. The helpers assemble a file from a declaration, a root, a music group
 * (yinyue) and a progress group (jindu). The fixture points AppState at the folder, keeps one
 * xml::Document across calls and records each music call the read makes. The read fills AppState
 * field by field and stops at the first failure, keeping the fields it already set. Each write
 * starts from the file on disk, and on failure leaves that file byte for byte as it was.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/xml_document.h"
#include "support/temp_folder.h"

namespace {

// GB2312 bytes of the characters the cases use.
constexpr const char* RenGb = "\xC8\xCB";               // 人
constexpr const char* ChuntianGb = "\xB4\xBA\xCC\xEC";  // 春天

// The encoding goes into the declaration, which the read decodes by and the writes must keep
// encoding in.
std::string settingsFile(const std::string& root, const std::string& groups,
                         const std::string& encoding = "GB2312") {
  return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<" + root + ">\n" + groups + "</" + root +
         ">\n";
}

// The default leaves give file a.mp3, volume 80 and channel 0; a row passes its own leaves to
// leave some out or break one.
std::string musicGroup(const std::string& leaves =
                           "<music>a.mp3</music><musicdaxiao>80</musicdaxiao>"
                           "<shengdao>0</shengdao>") {
  return "  <yinyue>" + leaves + "</yinyue>\n";
}

std::string progressGroup(const std::string& leaves) { return "  <jindu>" + leaves + "</jindu>\n"; }

// Leaves in the order wx, xp, bg, xzi. xzi holds the GB2312 bytes of RenGb, so a read that
// compares it to the UTF-8 literal checks the decoding.
std::string progressLeaves(const std::string& xp, const std::string& bg = "1") {
  return "<wx>all.xml</wx><xp>" + xp + "</xp><bg>" + bg + "</bg><xzi>" + RenGb + "</xzi>";
}

// The seven fields the settings read fills.
struct Fields {
  std::string MusicFile;
  std::string MusicVolume;
  std::string MusicChannel;
  std::string CatalogueFile;
  std::int32_t LastIndex = 0;
  std::int32_t MusicOn = 0;
  std::string LastLearned;

  // Copies the fields out of AppState so a row can compare all it expects as one value; gtest
  // prints both sides through operator<< on a mismatch.
  static Fields of(const AppState& state) {
    return {state.MusicFile, state.MusicVolume, state.MusicChannel, state.CatalogueFile,
            state.LastIndex, state.MusicOn,     state.LastLearned};
  }
  bool operator==(const Fields&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Fields& f) {
    return out << "{music '" << f.MusicFile << "', volume '" << f.MusicVolume << "', channel '"
               << f.MusicChannel << "', wx '" << f.CatalogueFile << "', xp " << f.LastIndex << ", bg "
               << f.MusicOn << ", xzi '" << f.LastLearned << "'}";
  }
};

// One recorded call of the music callback, in argument order track, volume, channel, compared as a
// value so a row can list the calls it expects.
struct MusicCall {
  std::string track, volume, channel;
  bool operator==(const MusicCall&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const MusicCall& c) {
    return out << "('" << c.track << "', '" << c.volume << "', '" << c.channel << "')";
  }
};

class SettingsFileTest : public testing::Test {
 protected:
  // AppDir must be set before the read or either write runs, because the settings path is taken
  // under it.
  SettingsFileTest() { state.AppDir = data.path(); }

  // Both helpers use database/X/config.xml under the temporary folder, the file the read and the
  // writes work on.
  void writeSettings(const std::string& bytes) const { data.write("database/X/config.xml", bytes); }
  std::string settingsOnDisk() const { return data.read("database/X/config.xml"); }

  // Runs the read at start and returns its failure's message, empty when none.
  std::string read() {
    try {
      // The callback only records its arguments, so a row can check them and also whether the read
      // reached the call at all.
      readSettings(state, document,
                   [this](const std::string& track, const std::string& volume, const std::string& channel) {
                     musicCalls.push_back({track, volume, channel});
                   });
    } catch (const std::exception& error) {
      return error.what();
    }
    return {};
  }

  // Same catch-to-message shape as read(), for any write passed in; an empty result means it
  // returned normally.
  template <typename Write>
  std::string failureOf(Write write) {
    try {
      write();
    } catch (const std::exception& error) {
      return error.what();
    }
    return {};
  }

  TempFolder data;
  AppState state;
  // Shared by reads and writes, so a test can show that a write reloads the file rather than reuse
  // the tree a read left here.
  xml::Document document;
  std::vector<MusicCall> musicCalls;
};

struct ReadCase {
  const char* name;
  std::optional<std::string> file;  // nullopt: no settings file
  Fields expected;
  std::string error;  // the message, or the part of it the case is about
  // Left empty when the read fails before it reaches the music call.
  std::vector<MusicCall> musicCalls;
};

// The call a read makes for the default music group: the track is empty while volume and channel
// come from the file.
const MusicCall Silence{"", "80", "0"};

// Groups are taken by position: child 0 as music and child 1 as progress. The root therefore needs
// two children, and swapped groups read the wrong leaves. In the swapped row the progress group is
// read as music, so all three music leaves are missing and read as empty; the music group then has
// no xp, and '' fails as an integer.
std::vector<ReadCase> readCases() {
  // The fields after only the music group was read; the progress fields keep their defaults.
  const Fields allMusic{"a.mp3", "80", "0", "", 0, 0, ""};
  // Worked rows: a trailing blank on xp stops the read after wx, so LastIndex, MusicOn and
  // LastLearned keep their defaults. bg 'on' fails after xp 4 was stored. An element in
  // musicdaxiao fails before the music call, with only MusicFile set. A comment beside the xzi
  // text fails at the last field, after all others were set.
  return {
      {"GoodFileInItsDeclaredEncoding",
       settingsFile("peizhi", musicGroup(std::string("<music>") + ChuntianGb +
                                         ".mp3</music><musicdaxiao>80</musicdaxiao><shengdao>0</shengdao>") +
                                  progressGroup(progressLeaves("12"))),
       {"春天.mp3", "80", "0", "all.xml", 12, 1, "人"},
       "",
       {Silence}},
      {"MissingFile", std::nullopt, {}, "Cannot open file", {}},
      {"MalformedFile",
       "<?xml version=\"1.0\"?>\n<config>\n  <a>\n</config>\n",
       {},
       "\nLine: 4\n</config>",
       {}},
      {"RootWithoutChildren", settingsFile("config", ""), {}, "List index out of bounds (0)", {}},
      {"RootWithOneChild",
       settingsFile("config", musicGroup()),
       allMusic,
       "List index out of bounds (1)",
       {Silence}},
      {"SwappedGroupsFailAtXpAfterTheMusicStep",
       settingsFile("config", progressGroup(progressLeaves("12")) + musicGroup()),
       {},
       "'' is not a valid integer value",
       {{"", "", ""}}},
      {"MissingLeavesReadAsEmpty",
       settingsFile("config", musicGroup("<music>a.mp3</music>") + progressGroup("<xp>5</xp><bg>0</bg>")),
       {"a.mp3", "", "", "", 5, 0, ""},
       "",
       {{"", "", ""}}},
      {"XpWithLeadingBlank",
       settingsFile("config", musicGroup() + progressGroup(progressLeaves(" 12"))),
       {"a.mp3", "80", "0", "all.xml", 12, 1, "人"},
       "",
       {Silence}},
      {"XpWithTrailingBlank",
       settingsFile("config", musicGroup() + progressGroup(progressLeaves("12 "))),
       {"a.mp3", "80", "0", "all.xml", 0, 0, ""},
       "'12 ' is not a valid integer value",
       {Silence}},
      {"EmptyXp",
       settingsFile("config", musicGroup() + progressGroup(progressLeaves(""))),
       {"a.mp3", "80", "0", "all.xml", 0, 0, ""},
       "'' is not a valid integer value",
       {Silence}},
      {"HexadecimalXp",
       settingsFile("config", musicGroup() + progressGroup(progressLeaves("$1F"))),
       {"a.mp3", "80", "0", "all.xml", 31, 1, "人"},
       "",
       {Silence}},
      {"BgNotAnInteger",
       settingsFile("config", musicGroup() + progressGroup(progressLeaves("4", "on"))),
       {"a.mp3", "80", "0", "all.xml", 4, 0, ""},
       "'on' is not a valid integer value",
       {Silence}},
      {"MusicLeafHoldingAnElement",
       settingsFile("config", musicGroup("<music>a.mp3</music><musicdaxiao><b/></musicdaxiao>") +
                                  progressGroup(progressLeaves("1"))),
       {"a.mp3", "", "", "", 0, 0, ""},
       "Element does not contain a single text node",
       {}},
      {"ProgressLeafHoldingTwoNodes",
       settingsFile("config", musicGroup() + progressGroup("<wx>all.xml</wx><xp>2</xp><bg>1</bg><xzi>" +
                                                           std::string(RenGb) + "<!--x--></xzi>")),
       {"a.mp3", "80", "0", "all.xml", 2, 1, ""},
       "Element does not contain a single text node",
       {Silence}},
  };
}

TEST_F(SettingsFileTest, ReadAtStartFillsTheFieldsUpToTheFirstFailureAndNeverWrites) {
  for (const ReadCase& row : readCases()) {
    SCOPED_TRACE(row.name);
    // Each row starts with no database folder at all, so a row without a file really has none.
    std::filesystem::remove_all(data / "database");
    if (row.file) {
      writeSettings(*row.file);
    }
    // A fresh AppState drops the fields of the previous row; AppDir has to be set again because
    // the reset cleared it too.
    state = AppState{};
    state.AppDir = data.path();
    // Recorded calls are cleared as well, or a row would see the calls made by earlier rows.
    musicCalls.clear();

    const std::string error = read();

    EXPECT_EQ(Fields::of(state), row.expected);
    EXPECT_EQ(musicCalls, row.musicCalls);
    if (row.error.empty()) {
      EXPECT_EQ(error, "");
    } else {
      // Only part of the message is checked, since a failure message can carry more, such as the
      // file's path or the source line.
      EXPECT_NE(error.find(row.error), std::string::npos) << error;
    }
    // The read must not write: the file stays byte for byte as it was, even where missing leaves
    // were created in memory; with no file, not even the folder may appear.
    if (row.file) {
      EXPECT_EQ(settingsOnDisk(), *row.file);
    } else {
      EXPECT_FALSE(std::filesystem::exists(data / "database"));
    }
  }
}

TEST_F(SettingsFileTest, MusicStepHappensWhateverTheSwitchSays) {
  // bg 1 is read only after the music step, which still sees the switch off.
  writeSettings(settingsFile("config", musicGroup() + progressGroup(progressLeaves("0", "1"))));
  EXPECT_EQ(read(), "");
  EXPECT_EQ(musicCalls, std::vector<MusicCall>{Silence});
  EXPECT_EQ(state.MusicOn, 1);
}

TEST_F(SettingsFileTest, ProgressWriteStoresTheSelectedRowInCharacterModeInTheDeclaredEncoding) {
  // Everything the program does not look at survives the write.
  writeSettings("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<!-- before -->\n<config v=\"2\">\n" +
                musicGroup() + progressGroup("<wx>s.xml</wx><xp>0</xp><bg>1</bg><extra k=\"v\"/>") +
                "  <tail/>\n</config>\n");
  // CatalogueFile differs from the file's wx, so the check on wx shows that the write stores the
  // state's value rather than keep the file's.
  state.CatalogueFile = "all.xml";

  // The position holds the player's caption, the selected row and the learned text; the caption 识字
  // is the one that counts as character mode.
  EXPECT_EQ(failureOf([&] { writeStudyPosition(state, document, {"识字", 7, "人"}); }), "");

  // Besides writing the file, the write copies the row and the text into the state.
  EXPECT_EQ(state.LastIndex, 7);
  EXPECT_EQ(state.LastLearned, "人");
  const std::string bytes = settingsOnDisk();
  EXPECT_TRUE(bytes.starts_with("<?xml version=\"1.0\" encoding=\"GB2312\"?>")) << bytes;
  EXPECT_NE(bytes.find("<wx>all.xml</wx>"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("<xp>7</xp>"), std::string::npos) << bytes;
  // The missing xzi is added at the end of the progress group, in GB2312.
  EXPECT_NE(bytes.find(std::string("<extra k=\"v\"/>\n    <xzi>") + RenGb + "</xzi>\n  </jindu>"),
            std::string::npos)
      << bytes;
  for (const char* kept : {"<!-- before -->", "<config v=\"2\">", "<tail/>", "<bg>1</bg>"}) {
    EXPECT_NE(bytes.find(kept), std::string::npos) << kept;
  }
  EXPECT_EQ(bytes.find("\xE4\xBA\xBA"), std::string::npos) << "written as UTF-8";

  // A second state reads the saved file, so the new values are shown to survive the GB2312 round
  // trip.
  AppState next;
  next.AppDir = data.path();
  readSettings(next, document, [](auto&&...) {});
  EXPECT_EQ(next.LastIndex, 7);
  EXPECT_EQ(next.LastLearned, "人");
  EXPECT_EQ(next.CatalogueFile, "all.xml");
}

TEST_F(SettingsFileTest, ProgressWriteDoesNothingOutsideCharacterModeOrWithoutSelection) {
  const std::string original = settingsFile("config", musicGroup() + progressGroup(progressLeaves("3")));
  writeSettings(original);
  state.LastIndex = 3;
  // Each position lacks character mode or a selection: another caption, row -1, the right caption
  // with a trailing blank, or the player's caption. Each must throw nothing and leave the file and
  // LastIndex alone.
  for (const StudyPosition& position : {StudyPosition{"古诗", 7, "x"}, StudyPosition{"识字", -1, ""},
                                        StudyPosition{"识字 ", 7, "x"}, StudyPosition{"播放", 7, "x"}}) {
    SCOPED_TRACE(position.playerCaption + " " + std::to_string(position.selectedRow));
    EXPECT_EQ(failureOf([&] { writeStudyPosition(state, document, position); }), "");
    EXPECT_EQ(settingsOnDisk(), original);
    EXPECT_EQ(state.LastIndex, 3);
  }
}

TEST_F(SettingsFileTest, EachWriteStartsFromTheFileOnDiskNow) {
  writeSettings(settingsFile("config", musicGroup() + progressGroup(progressLeaves("3"))));
  // ASSERT, because the later check only means something if the read first loaded the old file.
  ASSERT_EQ(read(), "");
  // Someone else changes the file while the program runs.
  writeSettings(settingsFile("config", musicGroup("<music>b.mp3</music><musicdaxiao>55</musicdaxiao>") +
                                           progressGroup(progressLeaves("9", "1"))));
  // MusicOn 0 must reach the file as bg 0, while volume 55 and xp 9 show that the other leaves
  // come from the file as it is now.
  state.MusicOn = 0;

  writeMusicSwitch(state, document);

  const std::string bytes = settingsOnDisk();
  EXPECT_NE(bytes.find("<musicdaxiao>55</musicdaxiao>"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("<xp>9</xp>"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("<bg>0</bg>"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("shengdao"), std::string::npos)
      << "the leaf the read added in memory must not reach the file: " << bytes;
}

TEST_F(SettingsFileTest, FailedWritesLeaveTheFileAsItWas) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
    bool readOnly;
    std::string error;
  };
  const std::string good = settingsFile("config", musicGroup() + progressGroup(progressLeaves("3")));
  // In the last row xzi and bg each hold an element. The progress write fails on xzi and the
  // switch write fails on bg, each meeting a leaf it cannot set.
  const std::vector<Case> cases{
      {"ReadOnlyFile", good, true, "Cannot create file"},
      {"MissingFile", std::nullopt, false, "Cannot open file"},
      {"RootWithOneChild", settingsFile("config", musicGroup()), false, "List index out of bounds (1)"},
      {"LeafHoldingAnElement",
       settingsFile("config", musicGroup() + progressGroup("<xp>1</xp><xzi><b/></xzi><bg><i/></bg>")), false,
       "Element does not contain a single text node"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove_all(data / "database");
    if (row.file) {
      writeSettings(*row.file);
    }
    // Read-only for everyone, so the file cannot be replaced; for this row the message has to
    // begin with "Cannot create file".
    if (row.readOnly) {
      std::filesystem::permissions(data / "database/X/config.xml", std::filesystem::perms::owner_read |
                                                                       std::filesystem::perms::group_read |
                                                                       std::filesystem::perms::others_read);
    }
    state.CatalogueFile = "all.xml";

    // Both writes are tried on each broken file, and each must fail with the row's message prefix.
    EXPECT_TRUE(failureOf([&] {
                  writeStudyPosition(state, document, {"识字", 7, "人"});
                }).starts_with(row.error));
    EXPECT_TRUE(failureOf([&] { writeMusicSwitch(state, document); }).starts_with(row.error));

    // The bytes must be unchanged, and config.xml must be the only entry in its folder.
    if (row.file) {
      EXPECT_EQ(settingsOnDisk(), *row.file);
      const auto entries = std::distance(std::filesystem::directory_iterator(data / "database/X"),
                                         std::filesystem::directory_iterator());
      EXPECT_EQ(entries, 1) << "no temporary file may be left behind";
    } else {
      EXPECT_FALSE(std::filesystem::exists(data / "database"));
    }
  }
}

}  // namespace

namespace {

// The settings file shipped with the data folder reads, and a write keeps it
// in the encoding it declares.
TEST_F(SettingsFileTest, ShippedFileReadsAndIsWrittenBackInGb2312) {
  // The sample is copied into the temporary folder as bytes, so the writes below change the copy
  // and never the sample.
  std::ifstream shipped(std::filesystem::path(PELLAVO_SAMPLE_DATA_DIR) / "X" / "config.xml",
                        std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()};
  ASSERT_TRUE(bytes.starts_with("<?xml version=\"1.0\" encoding=\"GB2312\"?>")) << bytes;
  writeSettings(bytes);

  ASSERT_EQ(read(), "");
  // The sample's values: no music file, volume 80, channel 0, wx all.xml, xp 0, bg 1 and no xzi
  // text.
  EXPECT_EQ(Fields::of(state), (Fields{"", "80", "0", "all.xml", 0, 1, ""}));
  EXPECT_EQ(musicCalls, std::vector<MusicCall>{Silence});

  state.CatalogueFile = "all.xml";
  writeStudyPosition(state, document, {"识字", 7, "人"});
  state.MusicOn = 0;
  writeMusicSwitch(state, document);
  const std::string written = settingsOnDisk();
  EXPECT_TRUE(written.starts_with("<?xml version=\"1.0\" encoding=\"GB2312\"?>")) << written;
  EXPECT_NE(written.find(std::string("<xzi>") + RenGb + "</xzi>"), std::string::npos) << written;
  // The comment in front of the root is GB2312 too, and comes back unchanged.
  const std::string comment = bytes.substr(bytes.find("<!--"), bytes.find("-->") + 3 - bytes.find("<!--"));
  EXPECT_NE(written.find(comment), std::string::npos);

  // A fresh state reads the written file back, so xp 7, the xzi text and bg 0 are shown to
  // persist.
  state = AppState{};
  state.AppDir = data.path();
  ASSERT_EQ(read(), "");
  EXPECT_EQ(Fields::of(state), (Fields{"", "80", "0", "all.xml", 7, 0, "人"}));
}

}  // namespace
