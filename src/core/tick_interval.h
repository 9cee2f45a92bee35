#pragma once
// How long the playback clock waits between two frames of a recording at a given frame rate. The player's
// clock and every front end that says how a recording plays take it from here.
#include <cstdint>

namespace taliro::core {

// 1000 / rate in doubles, truncated to 32 bits like every number of the program: 25 gives 40 ms, 3 gives
// 333. Rates that give no ticks come out below 1: 0 (an infinite or too small quotient) or negative.
std::int32_t tickInterval(std::int32_t framesPerSecond);

}  // namespace taliro::core
