/*
 * Checks how a FrameSampler turns frame start times into output slots of a fixed rate. The helper
 * replays the start times, in microseconds, then passes in the stream's end, and notes which frame
 * index fills each slot. A table of cases compares these lists with the expected ones, and a
 * second test asks for slot counts alone.
 */
#include "taliro/video/frame_sampler.h"

#include <gtest/gtest.h>

#include <vector>

namespace taliro::tools::video {
namespace {

// Which input frame (by index) fills each output slot, for frames starting at the given times.
std::vector<int> sample(const std::vector<std::int64_t>& starts, std::int64_t streamEnd, std::int32_t fps,
                        std::int64_t from = 0, std::optional<std::int64_t> to = std::nullopt) {
  FrameSampler sampler(fps, from, to);
  std::vector<int> slots;
  int held = -1;
  for (int i = 0; i < static_cast<int>(starts.size()); ++i) {
    const FrameSampler::Step step = sampler.frameStarts(starts[i]);
    // Copies go in before held moves on, as they belong to the frame shown until now: with starts
    // 0, 100'000 and 400'000 at 10 fps, frame 1 fills the slots at 100, 200 and 300 ms.
    slots.insert(slots.end(), step.heldCopies, held);
    if (step.take) held = i;
    if (step.done) return slots;
  }
  slots.insert(slots.end(), sampler.end(streamEnd), held);
  return slots;
}

std::vector<std::int64_t> evenly(int count, std::int32_t fps, std::int64_t jitter = 0) {
  std::vector<std::int64_t> starts;
  // Odd frames start late and even ones early: a jitter of 3'000 at 10 fps gives -3'000, 103'000,
  // 197'000 and 303'000.
  for (int i = 0; i < count; ++i) starts.push_back(i * 1'000'000 / fps + (i % 2 ? jitter : -jitter));
  return starts;
}

struct SamplingCase {
  const char* what;
  std::vector<std::int64_t> starts;
  std::int64_t streamEnd;
  std::int32_t fps;
  std::int64_t from;
  std::optional<std::int64_t> to;
  std::vector<int> slots;
};

TEST(FrameSamplerTest, FillsEverySlotWithTheFrameOnScreen) {
  const SamplingCase cases[] = {
      {"the same rate", evenly(4, 10), 400'000, 10, 0, {}, {0, 1, 2, 3}},
      {"timestamps a little off", evenly(4, 10, 3'000), 400'000, 10, 0, {}, {0, 1, 2, 3}},
      {"twice the rate repeats", evenly(3, 10), 300'000, 20, 0, {}, {0, 0, 1, 1, 2, 2}},
      {"half the rate drops", evenly(6, 10), 600'000, 5, 0, {}, {0, 2, 4}},
      {"a third of the rate", evenly(6, 30), 200'000, 10, 0, {}, {0, 3}},
      {"a gap repeats the frame before it", {0, 100'000, 400'000}, 500'000, 10, 0, {}, {0, 1, 1, 1, 2}},
      {"a late first frame covers the start", {200'000, 300'000}, 400'000, 10, 0, {}, {0, 0, 0, 1}},
      {"from: what is on screen then", evenly(10, 10), 1'000'000, 10, 350'000, {}, {3, 4, 5, 6, 7, 8, 9}},
      {"from and to", evenly(10, 10), 1'000'000, 10, 200'000, 500'000, {2, 3, 4}},
      {"to beyond the end", evenly(3, 10), 300'000, 10, 0, 900'000, {0, 1, 2}},
      {"one short frame still shows", {0}, 10'000, 10, 0, {}, {0}},
      {"from after the end", evenly(3, 10), 300'000, 10, 2'000'000, {}, {}},
  };
  for (const SamplingCase& c : cases) {
    EXPECT_EQ(sample(c.starts, c.streamEnd, c.fps, c.from, c.to), c.slots) << c.what;
  }
}

TEST(FrameSamplerTest, CountsTheSlotsOfARange) {
  FrameSampler sampler(30, 1'000'000, 3'000'000);
  // The range ends before this stream does, so its 2 s at 30 fps count; a stream ending at 2 s
  // leaves one second.
  EXPECT_EQ(sampler.slotsUntil(10'000'000), 60);
  EXPECT_EQ(sampler.slotsUntil(2'000'000), 30);
}

}  // namespace
}  // namespace taliro::tools::video
