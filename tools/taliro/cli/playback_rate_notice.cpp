#include "taliro/cli/playback_rate_notice.h"

#include <cstdio>
#include <vector>

#include "core/tick_interval.h"

namespace taliro::tools {
namespace {

bool playsExactly(int framesPerSecond) {
  return core::tickInterval(framesPerSecond) * framesPerSecond == 1000;
}

// The nearest exact rate on each side of framesPerSecond, from 1 to highestRate: 1 always plays exactly,
// so there is one below, and there may be one above.
std::vector<int> nearestExactRates(int framesPerSecond, int highestRate) {
  std::vector<int> rates;
  for (int rate = framesPerSecond - 1; rate >= 1; --rate) {
    if (playsExactly(rate)) {
      rates.push_back(rate);
      break;
    }
  }
  for (int rate = framesPerSecond + 1; rate <= highestRate; ++rate) {
    if (playsExactly(rate)) {
      rates.push_back(rate);
      break;
    }
  }
  return rates;
}

}  // namespace

std::optional<std::string> inexactRateNotice(int framesPerSecond, int highestRate) {
  if (framesPerSecond < 1 || playsExactly(framesPerSecond)) return std::nullopt;
  const int tick = core::tickInterval(framesPerSecond);
  // The tick is truncated, so an inexact rate always plays fast.
  char speed[32];
  std::snprintf(speed, sizeof speed, "%.1f %% fast", 100.0 * (1000.0 / tick / framesPerSecond - 1));
  const std::vector<int> exact = nearestExactRates(framesPerSecond, highestRate);
  std::string rates = std::to_string(exact.front());
  if (exact.size() == 2) rates += " or " + std::to_string(exact.back());
  return "--fps " + std::to_string(framesPerSecond) + ": the player's clock ticks every " +
         std::to_string(tick) + " ms, so it plays " + speed + "; " + rates + " frames/s " +
         (exact.size() == 2 ? "play" : "plays") + " exactly";
}

}  // namespace taliro::tools
