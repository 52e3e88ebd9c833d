/*
 * Checks how the music module builds the address it hands the movie host, and how PlayMusic drives
 * that host. The address is assembled from the raw values with no escaping. Each PlayMusic call
 * that finds the movie sends a Movie load and then Play. When the movie is not a file, PlayMusic
 * returns false, leaves the host untouched and shows one notice.
 */
#include "windows/music.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_fixture.h"

namespace {

using Call = RecordingMovieHost::Call;

TEST(MusicMovieAddress, ValuesGoInUnescaped) {
  struct Case {
    const char* track;
    const char* volume;
    const char* channel;
    const char* query;
  };
  const Case cases[] = {
      {"a.mp3", "80", "0", "musicadd=a.mp3&musicdaxiao=80&shengdao=0"},
      {"", "80", "0", "musicadd=&musicdaxiao=80&shengdao=0"},
      {"春 天&x=1.mp3", "", "", "musicadd=春 天&x=1.mp3&musicdaxiao=&shengdao="},
      {"a.mp3", "50%", "#1", "musicadd=a.mp3&musicdaxiao=50%&shengdao=#1"},
  };
  for (const Case& c : cases) {
    // The app folder, which ends in a forward slash, is joined as it stands to a fixed part
    // written with backslashes.
    EXPECT_EQ(musicMovieAddress("/opt/p/", c.track, c.volume, c.channel),
              std::string("/opt/p/database\\M\\Music.swf?") + c.query);
  }
}

class PlayMusicTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    data.write("database/X/config.xml",
               "<?xml version=\"1.0\" encoding=\"GB2312\"?><c><m><music/><musicdaxiao>80</musicdaxiao>"
               "<shengdao>0</shengdao></m><p><wx/><xp>0</xp><bg>0</bg><xzi/></p></c>");
  }
};

TEST_F(PlayMusicTest, EveryCallReloadsAndPlaysTheMovieWhateverCaseTheFileIsSpelledIn) {
  // The file is spelled differently from the address, so the lookup must not depend on letter
  // case.
  data.write("database/m/MUSIC.SWF", "movie");
  startProgram();
  // Drops the loads made during start-up, so that only the two calls below are compared.
  musicMovie().calls.clear();

  EXPECT_TRUE(PlayMusic("a.mp3", "80", "0"));
  EXPECT_TRUE(PlayMusic("a.mp3", "80", "0"));

  const std::string address = data.path() + "database\\M\\Music.swf?musicadd=a.mp3&musicdaxiao=80&shengdao=0";
  EXPECT_EQ(musicMovie().commands(),
            (std::vector<Call>{{"Movie", address}, {"Play", ""}, {"Movie", address}, {"Play", ""}}));
  EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(PlayMusicTest, MissingMovieShowsTheNoticeAndLeavesTheHostAlone) {
  // A folder of that name is no movie.
  std::filesystem::create_directories(data / "database/M/music.swf");
  startProgram();
  dialogs.shown.clear();
  musicMovie().calls.clear();

  EXPECT_FALSE(PlayMusic("a.mp3", "80", "0"));

  EXPECT_TRUE(musicMovie().calls.empty());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0],
            (ShownDialog{ShownDialog::Kind::Message, "Pellavo", "应用程序背景音乐模块损坏，请重新安装"}));
}

}  // namespace
