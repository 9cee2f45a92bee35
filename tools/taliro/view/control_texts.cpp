/*
 * Formats the viewer's playback position, speed and indexing progress as short texts; each
 * function depends only on its arguments.
 */
#include "taliro/view/control_texts.h"

#include <cmath>
#include <cstdio>

namespace taliro::tools::view {

std::string clockText(double seconds) {
  // Part seconds are dropped and negative times become zero. Minutes run on past 59: 3725 s gives
  // 62:05.
  const auto whole = static_cast<std::int64_t>(std::max(0.0, std::floor(seconds)));
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(whole / 60),
                static_cast<long long>(whole % 60));
  return text;
}

std::string timeText(std::int32_t n, std::int32_t frameCount, double framesPerSecond) {
  // Frame n counts from 1 and shows its start, so the last of 300 frames at 10 a second reads
  // 00:29 / 00:30.
  const double at = n > 0 ? (n - 1) / framesPerSecond : 0;
  return clockText(at) + " / " + clockText(frameCount / framesPerSecond);
}

std::string frameText(std::int32_t n, std::int32_t frameCount) {
  return "frame " + std::to_string(n) + " / " + std::to_string(frameCount);
}

std::string speedText(double speed, bool skippingIdle) {
  char text[16];
  std::snprintf(text, sizeof text, "%g\u00D7", speed);
  return std::string(text) + (skippingIdle ? "  idle skipped" : "");
}

std::string indexingText(std::int32_t indexedFrames, std::int32_t frameCount) {
  // Widened to 64 bits because the product overflows 32 beyond 21,474,836 frames. Rounding down
  // keeps 999 of 1000 at 99.
  const std::int64_t percent = frameCount > 0 ? std::int64_t{indexedFrames} * 100 / frameCount : 100;
  return "Indexing for instant seeking: " + std::to_string(percent) + " %";
}

}  // namespace taliro::tools::view
