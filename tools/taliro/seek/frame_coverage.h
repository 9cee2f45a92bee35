#pragma once
// Which drawing steps of a recording still show in a frame. The frame is cut into regions along the tile
// grid; each region keeps the steps that touched it since the last step that covered all of it, less any
// step whose touch on the region a later step covered. Drawing the kept steps of every region in the
// recording's order over the empty frame gives exactly the frame that drawing every step gives.
// A region whose list grows past a bound stops proving anything until a step covers it again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "taliro/seek/frame_area.h"

namespace taliro::tools::seek {

// One drawing step, ordered as the player draws them: by frame, then the tiles in their order, then the
// caption, then the counter.
using StepId = std::uint64_t;
inline constexpr std::uint32_t captionSlot = 0xFFFFFFFEu;
inline constexpr std::uint32_t counterSlot = 0xFFFFFFFFu;
constexpr StepId stepId(std::int32_t frame, std::uint32_t slot) {
  return (static_cast<StepId>(static_cast<std::uint32_t>(frame)) << 32) | slot;
}
constexpr std::int32_t frameOfStep(StepId id) {
  return static_cast<std::int32_t>(id >> 32);
}
constexpr std::uint32_t slotOfStep(StepId id) {
  return static_cast<std::uint32_t>(id);
}

// touched: every pixel the step may change; covered (inside touched): pixels it sets whatever was there.
struct DrawStep {
  StepId id = 0;
  FrameArea touched;
  FrameArea covered;
};

// The regions: the grid's columns and rows, and the strips right of and below them that the truncated
// tile size leaves over.
class RegionGrid {
 public:
  RegionGrid(std::int32_t frameWidth, std::int32_t frameHeight, std::int32_t tileWidth,
             std::int32_t tileHeight);

  std::size_t count() const { return (columns_.size() - 1) * (rows_.size() - 1); }
  FrameArea area(std::size_t region) const;

  // The regions meeting area, as a range of columns and rows.
  struct Range {
    std::size_t firstColumn = 0, endColumn = 0, firstRow = 0, endRow = 0;
  };
  Range meeting(const FrameArea& area) const;
  std::size_t regionAt(std::size_t column, std::size_t row) const {
    return row * (columns_.size() - 1) + column;
  }

 private:
  std::vector<std::int16_t> columns_;  // region edges, left to right, from 0 to the frame width
  std::vector<std::int16_t> rows_;
};

class FrameCoverage {
 public:
  // The steps kept per region before it stops proving.
  static constexpr std::size_t layerLimit = 32;

  explicit FrameCoverage(const RegionGrid& grid);

  void apply(const DrawStep& step);

  // False while some region has lost track of its steps.
  bool proven() const { return lostRegions_ == 0; }
  // The steps that still show, in drawing order, each once.
  std::vector<StepId> visibleSteps() const;

  // The state in a compact form, to return to later.
  struct Snapshot {
    std::vector<std::uint8_t> layerCounts;  // per region; lostMark for a region that lost track
    std::vector<StepId> ids;
    std::vector<FrameArea> touched;

    std::size_t bytes() const;
  };
  Snapshot snapshot() const;
  void restore(const Snapshot& snapshot);

 private:
  static constexpr std::uint8_t lostMark = 0xFF;
  struct Layer {
    StepId id = 0;
    FrameArea touched;  // inside the region
  };

  Layer* layersOf(std::size_t region) { return layers_.data() + region * layerLimit; }
  void applyToRegion(std::size_t region, const DrawStep& step);

  const RegionGrid* grid_;
  std::vector<Layer> layers_;              // layerLimit per region
  std::vector<std::uint8_t> layerCounts_;  // per region, or lostMark
  std::size_t lostRegions_ = 0;
};

}  // namespace taliro::tools::seek
