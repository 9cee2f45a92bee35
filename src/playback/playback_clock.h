#pragma once
// Play, pause and stop. Whether playback runs is recorded only in the caption of the "播放" item; the
// timer 时钟1 drives the frames and currentFrame is the number of the frame last shown.
#include <cstdint>

namespace taliro::playback {

// The tick interval for a frame rate: 1000 / rate in doubles, truncated; 0 for rates that give no ticks.
std::int32_t tickInterval(std::int32_t framesPerSecond);

// Starts playback when stopped or paused, pauses it when playing.
void togglePlayback();
// Stops the timer and rewinds to "no frame shown"; the panel keeps the last frame.
void stopPlayback();
// One tick: the next frame, or the stop after the last one.
void onClockTick();

}  // namespace taliro::playback
