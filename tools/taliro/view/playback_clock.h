#pragma once
// The viewer's clock: which frame should be on screen at a given moment, at the chosen speed, with or
// without idle stretches. It follows real time only: a front end that composes too slowly shows the frame
// the clock names next, and the frames between are skipped, never the time.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "taliro/view/frame_schedule.h"

namespace taliro::tools::view {

inline constexpr std::array<double, 7> playbackSpeeds{0.25, 0.5, 1, 2, 4, 8, 16};
inline constexpr std::size_t normalSpeed = 2;

// The rate a recording plays at: its own, or one frame a second when it names none above 0 (the player
// never plays such a recording; the viewer still can).
inline double playingRate(std::int32_t framesPerSecond) {
  return framesPerSecond > 0 ? framesPerSecond : 1.0;
}

class PlaybackClock {
 public:
  using Instant = std::chrono::steady_clock::time_point;

  // framesPerSecond above 0; idleRuns: the runs of frames without changes, in frame order.
  PlaybackClock(std::int32_t frameCount, double framesPerSecond, const std::vector<FrameRun>& idleRuns);

  bool playing() const { return playing_; }
  double speed() const { return playbackSpeeds[speed_]; }
  bool skippingIdle() const { return skippingIdle_; }
  std::int32_t frameCount() const { return normal_.frameCount(); }

  // The frame to show now: 1 to frameCount, 0 when there are none.
  std::int32_t frameAt(Instant now) const;
  // How long until frameAt changes while playing; nullopt when paused.
  std::optional<std::chrono::nanoseconds> untilNextFrame(Instant now) const;

  // Playing from the last frame starts again from the first.
  void play(Instant now);
  void pause(Instant now);
  void togglePlaying(Instant now);
  // Pauses once the end is reached; true when it did so now.
  bool pauseAtEnd(Instant now);
  // The frame starts now, at its beginning; n is held to the frames there are.
  void seek(std::int32_t n, Instant now);
  // One step along playbackSpeeds; the frame on screen stays where it is.
  void faster(Instant now);
  void slower(Instant now);
  void toggleIdleSkipping(Instant now);
  // The runs of frames without changes, once they are known; the frame on screen stays.
  void setIdleRuns(const std::vector<FrameRun>& idleRuns, Instant now);

 private:
  const FrameSchedule& schedule() const { return skippingIdle_ ? idleSkipped_ : normal_; }
  double positionAt(Instant now) const;
  // Moves to the other schedule at the same frame and the same share of its time.
  void switchSchedule(bool skippingIdle, Instant now);
  void anchor(double position, Instant now);
  void setSpeed(std::size_t index, Instant now);

  double framesPerSecond_;
  FrameSchedule normal_;
  FrameSchedule idleSkipped_;
  bool playing_ = false;
  bool skippingIdle_ = false;
  std::size_t speed_ = normalSpeed;
  double anchorPosition_ = 0;  // seconds on the schedule at anchorTime_
  Instant anchorTime_{};
};

}  // namespace taliro::tools::view
