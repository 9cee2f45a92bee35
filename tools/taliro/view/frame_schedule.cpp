/*
 * Maps frame numbers to playback times and back when some idle runs are shortened. The constructor
 * adds up the time saved by the earlier runs, startOf() uses these sums, and frameAt() inverts
 * startOf() by bisection.
 */
#include "taliro/view/frame_schedule.h"

#include <algorithm>

namespace taliro::tools::view {

std::vector<FrameRun> longIdleRuns(const std::vector<FrameRun>& idleRuns, double framesPerSecond) {
  std::vector<FrameRun> runs;
  for (const FrameRun& run : idleRuns) {
    if (run.count / framesPerSecond > longestIdleSeconds) runs.push_back(run);
  }
  return runs;
}

FrameSchedule::FrameSchedule(std::int32_t frameCount, double framesPerSecond,
                             std::vector<FrameRun> compressed)
    : frameCount_(std::max(frameCount, 0)), frameSeconds_(1.0 / framesPerSecond) {
  double saved = 0;
  for (const FrameRun& run : compressed) {
    // The runs must be in ascending order without overlap, as startOf() searches them by their
    // first frame.
    compressed_.push_back({run, saved});
    saved += run.count * savedPerFrame(run);
  }
}

double FrameSchedule::savedPerFrame(const FrameRun& run) const {
  // Over the whole run this leaves compressedIdleSeconds, spread evenly over its frames, so start
  // times still rise.
  return frameSeconds_ - compressedIdleSeconds / run.count;
}

double FrameSchedule::startOf(std::int32_t n) const {
  // The last run that starts before frame n takes out its share of the frames before n.
  const auto after = std::partition_point(compressed_.begin(), compressed_.end(),
                                          [&](const Compression& c) { return c.run.first < n; });
  double saved = 0;
  if (after != compressed_.begin()) {
    const Compression& last = *(after - 1);
    // For a run of 50 frames from frame 10, frame 30 has 20 of them before it and frame 100 all
    // 50.
    const std::int32_t inside = std::min(n - last.run.first, last.run.count);
    saved = last.savedBefore + inside * savedPerFrame(last.run);
  }
  return (n - 1) * frameSeconds_ - saved;
}

std::int32_t FrameSchedule::frameAt(double seconds) const {
  if (frameCount_ == 0) return 0;
  // The first frame that starts after the time, less one.
  std::int32_t low = 1, high = frameCount_ + 1;
  while (low < high) {
    const std::int32_t middle = low + (high - low) / 2;
    if (startOf(middle) <= seconds) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  // Times before the start give frame 1, times past the end the last frame.
  return std::clamp(low - 1, 1, frameCount_);
}

}  // namespace taliro::tools::view
