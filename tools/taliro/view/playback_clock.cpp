/*
 * Stores a schedule position with the instant it was taken and derives the current position from
 * that pair on demand. Changes of speed or schedule read the position first and anchor it again,
 * or time already played would be measured anew. Reaching the end leaves playing_ set until a
 * pause, so the owner has to call pauseAtEnd.
 */
#include "taliro/view/playback_clock.h"

#include <algorithm>
#include <cmath>

namespace taliro::tools::view {

PlaybackClock::PlaybackClock(std::int32_t frameCount, double framesPerSecond,
                             const std::vector<FrameRun>& idleRuns)
    : framesPerSecond_(framesPerSecond),
      normal_(frameCount, framesPerSecond),
      idleSkipped_(frameCount, framesPerSecond, longIdleRuns(idleRuns, framesPerSecond)) {}

double PlaybackClock::positionAt(Instant now) const {
  if (!playing_) return anchorPosition_;
  const double elapsed = std::chrono::duration<double>(now - anchorTime_).count();
  // From position 1, two seconds at speed 4 give 9, held to the duration.
  return std::min(anchorPosition_ + elapsed * speed(), schedule().duration());
}

void PlaybackClock::anchor(double position, Instant now) {
  anchorPosition_ = position;
  anchorTime_ = now;
}

std::int32_t PlaybackClock::frameAt(Instant now) const {
  return schedule().frameAt(positionAt(now));
}

std::optional<std::chrono::nanoseconds> PlaybackClock::untilNextFrame(Instant now) const {
  if (!playing_) return std::nullopt;
  const double position = positionAt(now);
  const double next = schedule().startOf(schedule().frameAt(position) + 1);
  const double seconds = std::max(0.0, (next - position) / speed());
  // Rounded up, so that a wait of this length does not end just before the change.
  return std::chrono::nanoseconds(static_cast<std::int64_t>(std::ceil(seconds * 1e9)));
}

void PlaybackClock::play(Instant now) {
  if (playing_ || frameCount() == 0) return;
  // A clock paused at the end rests at the last frame's start, short of the duration, hence the
  // second test.
  if (positionAt(now) >= schedule().duration() || frameAt(now) == frameCount()) {
    anchor(0, now);
  } else {
    // The position stays; only the instant is renewed, so that the paused time is not counted.
    anchor(anchorPosition_, now);
  }
  playing_ = true;
}

void PlaybackClock::pause(Instant now) {
  if (!playing_) return;
  const double position = positionAt(now);
  playing_ = false;
  // A pause at the very end keeps the last frame, not the moment after it.
  anchor(std::min(position, schedule().startOf(frameCount())), now);
}

void PlaybackClock::togglePlaying(Instant now) {
  if (playing_) {
    pause(now);
  } else {
    play(now);
  }
}

bool PlaybackClock::pauseAtEnd(Instant now) {
  if (!playing_ || positionAt(now) < schedule().duration()) return false;
  pause(now);
  return true;
}

void PlaybackClock::seek(std::int32_t n, Instant now) {
  if (frameCount() == 0) return;
  anchor(schedule().startOf(std::clamp(n, 1, frameCount())), now);
}

void PlaybackClock::setSpeed(std::size_t index, Instant now) {
  // Has to come before the new speed is set, since positionAt uses the current one.
  anchor(positionAt(now), now);
  speed_ = index;
}

void PlaybackClock::faster(Instant now) {
  setSpeed(std::min(speed_ + 1, playbackSpeeds.size() - 1), now);
}

void PlaybackClock::slower(Instant now) {
  setSpeed(speed_ == 0 ? 0 : speed_ - 1, now);
}

void PlaybackClock::switchSchedule(bool skippingIdle, Instant now) {
  const double position = positionAt(now);
  const FrameSchedule& from = schedule();
  const std::int32_t n = from.frameAt(position);
  const double length = from.startOf(n + 1) - from.startOf(n);
  // In a 40 frame run at 10 frames a second, a position 0.05 into a 0.1 second frame has share 0.5
  // and lands 0.00625 into the compressed 0.0125.
  const double share = length > 0 ? std::clamp((position - from.startOf(n)) / length, 0.0, 1.0) : 0.0;
  skippingIdle_ = skippingIdle;
  const FrameSchedule& to = schedule();
  anchor(n == 0 ? 0 : to.startOf(n) + share * (to.startOf(n + 1) - to.startOf(n)), now);
}

void PlaybackClock::toggleIdleSkipping(Instant now) {
  switchSchedule(!skippingIdle_, now);
}

void PlaybackClock::setIdleRuns(const std::vector<FrameRun>& idleRuns, Instant now) {
  const bool skipping = skippingIdle_;
  // The position moves to the normal schedule first, as the other one is about to be replaced.
  switchSchedule(false, now);
  idleSkipped_ = FrameSchedule(frameCount(), framesPerSecond_, longIdleRuns(idleRuns, framesPerSecond_));
  switchSchedule(skipping, now);
}

}  // namespace taliro::tools::view
