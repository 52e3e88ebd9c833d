#pragma once

#include <string>

// The background music is itself a movie, loaded into the main window's
// hidden movie host with the track and two values it passes on unchanged.
// An empty track is silence.

// The music movie's address. Nothing is escaped: the movie takes the values
// exactly as they are written.
inline std::string musicMovieAddress(const std::string& appDir, const std::string& track,
                                     const std::string& volume, const std::string& channel) {
  return appDir + "database\\M\\Music.swf?musicadd=" + track + "&musicdaxiao=" + volume +
         "&shengdao=" + channel;
}

inline constexpr const char* MusicMovieMissingMessage = "应用程序背景音乐模块损坏，请重新安装";

// Reloads and plays the music movie on Form1's hidden host, even when the same
// track is already playing. When the movie file is missing, shows the notice,
// leaves the host as it was and returns false.
bool PlayMusic(const std::string& track, const std::string& volume, const std::string& channel);
