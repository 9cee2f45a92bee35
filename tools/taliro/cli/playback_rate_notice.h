#pragma once
// What a recording command says about a rate the player cannot keep. The player's clock ticks a whole
// number of milliseconds (core::tickInterval), so a rate plays at its own speed only when its ticks
// make a second exactly: 60 frames/s gets 16 ms ticks and plays 4 % fast.
#include <optional>
#include <string>

namespace taliro::tools {

// framesPerSecond from 1 to highestRate, at most 1000 (the player gets no tick above). nullopt for a
// rate that plays exactly; otherwise one line naming how it plays and the nearest rates up
// to highestRate that play exactly: "--fps 60: the player's clock ticks every 16 ms, so it plays 4.2 %
// fast; 50 frames/s plays exactly".
std::optional<std::string> inexactRateNotice(int framesPerSecond, int highestRate);

}  // namespace taliro::tools
