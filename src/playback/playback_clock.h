#pragma once
// Play, pause and stop. Whether playback runs is recorded only in the caption of the "播放" item; the
// timer 时钟1 drives the frames and currentFrame is the number of the frame last shown.

namespace taliro::playback {

// Starts playback when stopped or paused, pauses it when playing.
void togglePlayback();
// Stops the timer and rewinds to "no frame shown"; the panel keeps the last frame.
void stopPlayback();
// One tick: the next frame, or the stop after the last one.
void onClockTick();

}  // namespace taliro::playback
