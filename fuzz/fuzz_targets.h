#pragma once

#include <string_view>

// What each fuzz target does with one input. The libFuzzer entry points call
// these, and the ordinary tests call them on every kept input in
// fuzz/regressions/<target>/, so a crash once found stays found.
//
// Each aborts when the program's own promise is broken (a saved file that
// does not load again, a parsed number that reads back differently); the
// sanitizers catch the rest.
namespace fuzz {

// The bytes as a catalogue file: pages 1 and 2 loaded and every entry's
// fields read, as the player window does.
void catalogueFile(std::string_view bytes);

// The bytes as the settings file: the start-up read, then the two close-time
// writes, each of which must leave a file that loads again with its value.
void settingsFile(std::string_view bytes);

// The bytes as a settings integer.
void integerText(std::string_view bytes);

// The bytes as writing.dll, looked up by names of both kinds.
void peResources(std::string_view bytes);

}  // namespace fuzz
