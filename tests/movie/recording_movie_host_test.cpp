/*
 * Checks the recording movie host: each call is logged in order with its argument as text, Playing
 * answers from a flag the test sets, progress reaches the registered callback, and the player and
 * music settings differ in scale and loop.
 */
#include "movie/recording_movie_host.h"

#include <gtest/gtest.h>

#include "movie/movie_settings.h"

namespace {

using Call = RecordingMovieHost::Call;

TEST(RecordingMovieHost, KeepsEveryCallInOrderAndAnswersPlayingAsTold) {
  RecordingMovieHost host;
  host.BackgroundColor(White);
  host.Movie("/data/a.swf?x=1");
  host.Play();
  host.playing = true;
  EXPECT_TRUE(host.Playing());
  host.Stop();

  const std::vector<Call> expected{{"BackgroundColor", "16777215"}, {"Movie", "/data/a.swf?x=1"},
                                   {"Play", ""}, {"Playing", ""}, {"Stop", ""}};
  EXPECT_EQ(host.calls, expected);
  // Five calls were logged but commands() holds four, so the Playing query counts only in calls
  // and not among the commands.
  EXPECT_EQ(host.commands().size(), 4u);
  EXPECT_EQ(host.movie(), "/data/a.swf?x=1");
}

TEST(RecordingMovieHost, ForwardsLoadingProgress) {
  RecordingMovieHost host;
  int reported = -1;
  host.OnProgress([&](int percent) { reported = percent; });
  host.simulateProgress(40);
  EXPECT_EQ(reported, 40);
}

TEST(MovieHostSettings, PlayerStretchesAndMusicLoops) {
  EXPECT_EQ(playerMovieSettings().scale, "ExactFit");
  EXPECT_FALSE(playerMovieSettings().loop);
  EXPECT_TRUE(playerMovieSettings().fullScreenAllowed);
  EXPECT_EQ(musicMovieSettings().scale, "ShowAll");
  EXPECT_TRUE(musicMovieSettings().loop);
  EXPECT_EQ(musicMovieSettings().quality, "High");
}

}  // namespace
