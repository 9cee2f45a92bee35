#pragma once
// The texts of the viewer's control bar: the time of the frame on screen and the length of the recording,
// the frame number, and the speed; the progress of the index on the message line.
#include <cstdint>
#include <string>

namespace taliro::tools::view {

// "mm:ss", minutes growing past two digits for long recordings; seconds are truncated.
std::string clockText(double seconds);
// "01:05 / 12:00": where frame n starts, and the length of frameCount frames at this rate.
std::string timeText(std::int32_t n, std::int32_t frameCount, double framesPerSecond);
// "frame 12 / 340".
std::string frameText(std::int32_t n, std::int32_t frameCount);
// "0.25×", "1×", "16×", with "idle skipped" after it while idle stretches are skipped.
std::string speedText(double speed, bool skippingIdle);
// "Indexing for instant seeking: 37 %", the percent truncated so that 100 % means every frame.
std::string indexingText(std::int32_t indexedFrames, std::int32_t frameCount);

}  // namespace taliro::tools::view
