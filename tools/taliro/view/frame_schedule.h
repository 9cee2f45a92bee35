#pragma once
// When each frame starts on the playing time line, in seconds at normal speed: every frame lasts one
// frame interval, except that frames inside a compressed run share a fixed, shorter time between them.
#include <cstdint>
#include <vector>

#include "taliro/seek/frame_run.h"

namespace taliro::tools::view {

// The idle runs the seek index finds are what the schedule compresses.
using seek::FrameRun;

// Runs of unchanged frames that last longer than this play in compressedIdleSeconds when idle stretches
// are skipped.
inline constexpr double longestIdleSeconds = 2.0;
inline constexpr double compressedIdleSeconds = 0.5;

// The runs among idleRuns (frames without changes, in frame order) that last longer than
// longestIdleSeconds at this rate.
std::vector<FrameRun> longIdleRuns(const std::vector<FrameRun>& idleRuns, double framesPerSecond);

class FrameSchedule {
 public:
  // compressed: runs in frame order that do not overlap; each plays in compressedIdleSeconds.
  FrameSchedule(std::int32_t frameCount, double framesPerSecond, std::vector<FrameRun> compressed = {});

  std::int32_t frameCount() const { return frameCount_; }
  // Where frame n (1 to frameCount + 1) starts; frame frameCount + 1 starts at the end.
  double startOf(std::int32_t n) const;
  double duration() const { return startOf(frameCount_ + 1); }
  // The frame shown at this time, 1 to frameCount (0 when there are no frames).
  std::int32_t frameAt(double seconds) const;

 private:
  struct Compression {
    FrameRun run;
    double savedBefore = 0;  // seconds taken out by the runs before this one
  };

  double savedPerFrame(const FrameRun& run) const;

  std::int32_t frameCount_;
  double frameSeconds_;
  std::vector<Compression> compressed_;
};

}  // namespace taliro::tools::view
