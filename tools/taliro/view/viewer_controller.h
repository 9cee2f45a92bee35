#pragma once
// The viewer without its window: the clock, the seeker and what the keys and the timeline do to them.
// The window passes its input in and shows what this says; every rule of stepping, seeking and playing
// lives here and is tested without a display.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "taliro/seek/frame_seeker.h"
#include "taliro/view/playback_clock.h"
#include "taliro/view/viewer_keys.h"

namespace taliro::tools::view {

class ViewerController {
 public:
  using Instant = PlaybackClock::Instant;

  // Shows frame 1 (none when there are no frames). The seeker outlives the controller.
  ViewerController(seek::FrameSeeker& seeker, const core::FrameEntries& entries,
                   std::int32_t framesPerSecond);

  // From now on: far jumps through the index, idle runs known, problem frames marked, as far as the index
  // knows the frames; an index being built is handed over again and again as it grows.
  void useIndex(std::unique_ptr<seek::SeekIndex> index, Instant now);
  // While the index is not whole: "Indexing for instant seeking: 37 %"; then nothing.
  std::string indexingText() const;

  // The frame and clock actions; the others (sizes, full screen, saving, leaving) belong to the window
  // and do nothing here. A step or a jump composes nothing yet: seeking() names its frame until the ticks
  // after it have shown it.
  void act(ViewerAction action, Instant now);
  // A click or drag on the timeline: playback holds while the timeline is held and goes on after it. The
  // frame is shown by the ticks after it, as for a jump.
  void holdTimeline(Instant now);
  void seekTo(std::int32_t frame, Instant now);
  void releaseTimeline(Instant now);
  // Shows the frame the clock names now, or works towards it for a slice of time where that takes long;
  // true when the frame on screen changed.
  bool tick(Instant now);
  // While a seek is unfinished: at once.
  std::optional<std::chrono::nanoseconds> untilNextFrame(Instant now) const;
  // The frame a seek still works towards, or nullopt.
  std::optional<std::int32_t> seeking() const { return seeking_; }

  std::int32_t frame() const { return seeker_->shownFrame(); }
  std::int32_t frameCount() const { return clock_.frameCount(); }
  const PlaybackClock& clock() const { return clock_; }
  const graphics::Picture& picture() const { return seeker_->picture(); }
  // Frames the player would end on, once the index knows them.
  const std::vector<std::int32_t>& problemFrames() const { return problemFrames_; }
  // For a frame the player would end on: what is wrong, and that the last good picture is shown.
  std::string frameProblem() const;
  std::string timeText() const;
  std::string frameText() const;
  std::string speedText() const;

 private:
  void jumpTo(std::int32_t frame, Instant now);
  void stepTo(std::int32_t frame, Instant now);
  void showClockFrame(Instant now);

  seek::FrameSeeker* seeker_;
  const core::FrameEntries* entries_;
  double rate_;
  PlaybackClock clock_;
  std::vector<std::int32_t> problemFrames_;
  bool playingBeforeHold_ = false;
  std::optional<std::int32_t> seeking_;
};

}  // namespace taliro::tools::view
