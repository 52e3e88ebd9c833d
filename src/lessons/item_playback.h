#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct AppState;
class MovieHost;
class WritingLibrary;

// The nine content modes in the order playback compares the player's caption
// with them, each with its catalogue in database\w\.
struct ContentMode {
  std::string_view caption;
  std::string_view catalogueFile;
};
inline constexpr std::array<ContentMode, 9> ContentModes{{
    {"识字", "all.xml"},
    {"拼音", "pinyin.xml"},
    {"古诗", "s.xml"},
    {"游戏", "g.xml"},
    {"儿歌", "e.xml"},
    {"故事", "c.xml"},
    {"三字经", "san.xml"},
    {"百家姓", "bai.xml"},
    {"弟子规", "di.xml"},
}};
inline constexpr std::string_view CharacterMode = "识字";

// Where movies missing from the data folder are fetched: the same relative
// paths, with slashes, below this address.
inline constexpr std::string_view OnlineBaseAddress = "https://content.pellavo.example/";
std::string OnlineBase();

// The online address of a relative path: OnlineBase with every "\" made "/".
std::string onlineAddress(const std::string& relative);

// Plays the item at list position `position` of page CurrentPage (raised to 1
// when below) in the content mode `caption` names, on the player's movie host.
void PlayItem(AppState& state, const std::string& caption, MovieHost& movie, WritingLibrary& writing,
              std::int32_t position);
