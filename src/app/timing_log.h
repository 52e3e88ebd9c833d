#pragma once

#include <string_view>

// Moments the start-up benchmark measures (the menu's first paint, each
// movie's first frame), written only when the environment variable
// PELLAVO_TIMING_LOG names a file: one line per moment, the monotonic clock
// in microseconds and what happened. Costs nothing otherwise.
void logMoment(std::string_view what);
