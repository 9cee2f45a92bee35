// The kept steps of the coverage, drawn in order over the empty frame, give what drawing every step gives.
#include "taliro/seek/frame_coverage.h"

#include <gtest/gtest.h>

#include <random>

namespace taliro::tools::seek {
namespace {

// A frame of pixel values: a covering step writes its own value, a touching one mixes its value into
// what is there, so every step that shows leaves a trace and the order matters.
struct PixelModel {
  std::int32_t width, height;
  std::vector<std::uint64_t> pixels;

  PixelModel(std::int32_t w, std::int32_t h)
      : width(w), height(h), pixels(static_cast<std::size_t>(w * h), 7) {}
  void draw(const DrawStep& step) {
    for (int y = step.touched.top; y < step.touched.bottom; ++y) {
      for (int x = step.touched.left; x < step.touched.right; ++x) {
        std::uint64_t& p = pixels[static_cast<std::size_t>(y * width + x)];
        const bool covered = x >= step.covered.left && x < step.covered.right && y >= step.covered.top &&
                             y < step.covered.bottom;
        p = covered ? step.id : p * 1000003 + step.id;
      }
    }
  }
};

struct Scene {
  std::int32_t width, height, tileWidth, tileHeight;
};

// Steps like a recording's: mostly whole tiles, some larger or smaller than their cell, some off the grid,
// some that cover nothing (transparent pictures, text), and text-like strips across the top.
DrawStep randomStep(std::mt19937& random, const Scene& scene, StepId id) {
  std::uniform_int_distribution<int> kind(0, 39), tile(-12, 111), jitter(-3, 3);
  const int k = tile(random);
  const std::int64_t x = std::int64_t{(k - 1) % 10} * scene.tileWidth,
                     y = std::int64_t{(k - 1) / 10} * scene.tileHeight;
  std::int64_t w = scene.tileWidth, h = scene.tileHeight;
  // 1 in 10 of another size, 1 in 40 transparent text, 1 in 40 a transparent tile, 3 in 40 a counter.
  int shape = kind(random);
  if (shape >= 5 && shape <= 8) shape = 1;
  if (shape >= 9 && shape <= 10) shape = 3;
  if (shape == 1) w += jitter(random) * 4, h += jitter(random) * 3;
  DrawStep step{id, clippedToFrame(x, y, w, h, scene.width, scene.height), {}};
  if (shape == 2) step.touched = clippedToFrame(10, 10, 20 + jitter(random), 12, scene.width, scene.height);
  if (shape == 3)
    step.touched = clippedToFrame(10, 30, 15 + 2 * jitter(random), 9, scene.width, scene.height);
  const bool covers = shape != 4 && shape != 2;
  if (covers) step.covered = step.touched;
  // Text covers its cell but its ink may reach a little further.
  if (shape == 3) step.touched = clippedToFrame(9, 29, step.touched.right - 7, 11, scene.width, scene.height);
  return step;
}

TEST(FrameCoverage, KeptStepsRedrawEveryFrameExactly) {
  const Scene scenes[] = {{100, 70, 10, 7}, {107, 73, 10, 7}, {33, 21, 3, 2}, {9, 5, 0, 0}};
  for (const Scene& scene : scenes) {
    std::mt19937 random(scene.width);
    const RegionGrid grid(scene.width, scene.height, scene.tileWidth, scene.tileHeight);
    FrameCoverage coverage(grid);
    PixelModel sequential(scene.width, scene.height);
    std::vector<DrawStep> steps;
    int provenFrames = 0;
    for (std::int32_t frame = 1; frame <= 300; ++frame) {
      const int count = std::uniform_int_distribution<int>(0, 12)(random);
      for (int slot = 0; slot < count; ++slot) {
        steps.push_back(randomStep(random, scene, stepId(frame, static_cast<std::uint32_t>(slot))));
        coverage.apply(steps.back());
        sequential.draw(steps.back());
      }
      if (!coverage.proven()) continue;
      ++provenFrames;
      PixelModel replayed(scene.width, scene.height);
      for (StepId id : coverage.visibleSteps()) {
        replayed.draw(
            *std::find_if(steps.begin(), steps.end(), [&](const DrawStep& s) { return s.id == id; }));
      }
      ASSERT_EQ(replayed.pixels, sequential.pixels)
          << scene.width << "x" << scene.height << " frame " << frame;
    }
    EXPECT_GT(provenFrames, 100) << scene.width << "x" << scene.height;
  }
}

TEST(FrameCoverage, KeepsOnlyWhatShowsAndFewStepsPerRegion) {
  const RegionGrid grid(100, 100, 10, 10);
  FrameCoverage coverage(grid);
  for (std::int32_t frame = 1; frame <= 1000; ++frame) {
    for (std::uint32_t k = 0; k < 100; k += 7) {
      const FrameArea cell = clippedToFrame((k % 10) * 10, (k / 10) * 10, 10, 10, 100, 100);
      coverage.apply({stepId(frame, k), cell, cell});
    }
    // A counter of changing width on a covered background, over the same cells every frame.
    const FrameArea counter = clippedToFrame(10, 45, 20 + frame % 3 * 5, 8, 100, 100);
    coverage.apply({stepId(frame, counterSlot), counter, counter});
  }
  EXPECT_TRUE(coverage.proven());
  const std::vector<StepId> visible = coverage.visibleSteps();
  EXPECT_LT(visible.size(), 110u);
  EXPECT_EQ(frameOfStep(visible.back()), 1000);
  EXPECT_EQ(slotOfStep(visible.back()), counterSlot);
}

TEST(FrameCoverage, ARegionNeverCoveredAgainStopsProvingUntilItIs) {
  const RegionGrid grid(100, 100, 10, 10);
  FrameCoverage coverage(grid);
  const FrameArea glyphs = clippedToFrame(2, 2, 5, 5, 100, 100);
  for (std::uint32_t i = 0; i <= FrameCoverage::layerLimit; ++i) coverage.apply({stepId(1, i), glyphs, {}});
  EXPECT_FALSE(coverage.proven());
  const FrameCoverage::Snapshot lost = coverage.snapshot();
  const FrameArea cell = clippedToFrame(0, 0, 10, 10, 100, 100);
  coverage.apply({stepId(2, 0), cell, cell});
  EXPECT_TRUE(coverage.proven());
  EXPECT_EQ(coverage.visibleSteps(), std::vector<StepId>{stepId(2, 0)});
  coverage.restore(lost);
  EXPECT_FALSE(coverage.proven());
}

TEST(FrameArea, ClipsAnyRectangleToTheFrame) {
  struct Row {
    std::int64_t x, y, width, height;
    FrameArea expected;
  };
  const Row rows[] = {
      {0, 0, 10, 10, {0, 0, 10, 10}},
      {-5, -5, 10, 10, {0, 0, 5, 5}},
      {95, 45, 10, 10, {95, 45, 100, 50}},
      {100, 0, 10, 10, {}},
      {-10, 0, 10, 10, {}},
      {0, 0, 0, 10, {}},
      {INT64_MIN, INT64_MIN, INT64_MAX, INT64_MAX, {}},
      {-1000, -1000, INT64_MAX, INT64_MAX, {0, 0, 100, 50}},
      {INT64_MAX, 0, INT64_MAX, 1, {}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(clippedToFrame(row.x, row.y, row.width, row.height, 100, 50), row.expected)
        << row.x << "," << row.y;
  }
}

}  // namespace
}  // namespace taliro::tools::seek
