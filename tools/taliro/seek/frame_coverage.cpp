/*
 * Tracks, region by region, which drawing steps a frame still depends on. A grid cuts the frame
 * into pieces; each applied step is clipped to the regions it touches and either replaces a
 * region's list, prunes it or joins its end. Steps must be applied in drawing order, because a new
 * step is taken to lie over those already listed. The lists can be packed into a snapshot and put
 * back, so tracking can go on from an earlier point.
 */
#include "taliro/seek/frame_coverage.h"

#include <algorithm>

namespace taliro::tools::seek {
namespace {

constexpr int gridSize = 10;

// 0, the multiples of tile that lie inside the frame (at most ten of them), and the frame's end.
std::vector<std::int16_t> edgesAlong(std::int32_t length, std::int32_t tile) {
  std::vector<std::int16_t> edges{0};
  if (length <= 0) return edges;
  // An edge equal to length is left to the final push, so no piece is empty: length 25 with tile
  // 10 gives 0, 10, 20, 25. A tile of 0 or less gives one piece over the whole length.
  for (int k = 1; k <= gridSize && tile > 0; ++k) {
    const std::int64_t edge = std::int64_t{k} * tile;
    if (edge < length) edges.push_back(static_cast<std::int16_t>(edge));
  }
  edges.push_back(static_cast<std::int16_t>(length));
  return edges;
}

// The pieces of [begin, end) between edges, as a range of piece numbers.
std::pair<std::size_t, std::size_t> piecesMeeting(const std::vector<std::int16_t>& edges, std::int16_t begin,
                                                  std::int16_t end) {
  // With edges 0, 10, 20, 25, the span [10, 20) gives first 1 and last 2, so just piece 1: a span
  // that ends on an edge does not reach the next piece.
  const auto first = std::upper_bound(edges.begin(), edges.end(), begin) - edges.begin() - 1;
  const auto last = std::lower_bound(edges.begin(), edges.end(), end) - edges.begin();
  return {static_cast<std::size_t>(first), static_cast<std::size_t>(last)};
}

}  // namespace

RegionGrid::RegionGrid(std::int32_t frameWidth, std::int32_t frameHeight, std::int32_t tileWidth,
                       std::int32_t tileHeight)
    : columns_(edgesAlong(frameWidth, tileWidth)), rows_(edgesAlong(frameHeight, tileHeight)) {}

// region must be below count(); a grid without columns would divide by zero here.
FrameArea RegionGrid::area(std::size_t region) const {
  const std::size_t across = columns_.size() - 1;
  const std::size_t column = region % across, row = region / across;
  return {columns_[column], rows_[row], columns_[column + 1], rows_[row + 1]};
}

RegionGrid::Range RegionGrid::meeting(const FrameArea& area) const {
  if (area.empty() || count() == 0) return {};
  const auto [firstColumn, endColumn] = piecesMeeting(columns_, area.left, area.right);
  const auto [firstRow, endRow] = piecesMeeting(rows_, area.top, area.bottom);
  return {firstColumn, endColumn, firstRow, endRow};
}

// Keeps a pointer to the grid, which must outlive this object.
FrameCoverage::FrameCoverage(const RegionGrid& grid)
    : grid_(&grid), layers_(grid.count() * layerLimit), layerCounts_(grid.count(), 0) {}

void FrameCoverage::apply(const DrawStep& step) {
  const RegionGrid::Range range = grid_->meeting(step.touched);
  for (std::size_t row = range.firstRow; row < range.endRow; ++row) {
    for (std::size_t column = range.firstColumn; column < range.endColumn; ++column) {
      applyToRegion(grid_->regionAt(column, row), step);
    }
  }
}

void FrameCoverage::applyToRegion(std::size_t region, const DrawStep& step) {
  const FrameArea area = grid_->area(region);
  const FrameArea touched = step.touched.meet(area);
  std::uint8_t& count = layerCounts_[region];
  Layer* layers = layersOf(region);
  // A full cover makes everything below irrelevant, so even a lost region can be proven again from
  // this one step.
  if (step.covered.holds(area)) {
    if (count == lostMark) --lostRegions_;
    layers[0] = {step.id, touched};
    count = 1;
    return;
  }
  if (count == lostMark) return;
  // Steps whose touch on this region the new step covers no longer show here.
  const Layer* kept = std::remove_if(layers, layers + count,
                                     [&](const Layer& layer) { return step.covered.holds(layer.touched); });
  count = static_cast<std::uint8_t>(kept - layers);
  // Checked after pruning, so a full list can still take a step that hides one of its layers.
  if (count == layerLimit) {
    count = lostMark;
    ++lostRegions_;
    return;
  }
  layers[count++] = {step.id, touched};
}

std::vector<StepId> FrameCoverage::visibleSteps() const {
  std::vector<StepId> ids;
  for (std::size_t region = 0; region < layerCounts_.size(); ++region) {
    if (layerCounts_[region] == lostMark) continue;
    for (std::size_t i = 0; i < layerCounts_[region]; ++i) ids.push_back(layers_[region * layerLimit + i].id);
  }
  // A step listed in several regions appears once; the frame number sits in an id's high bits, so
  // sorting by id restores drawing order.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

std::size_t FrameCoverage::Snapshot::bytes() const {
  return layerCounts.size() + ids.size() * (sizeof(StepId) + sizeof(FrameArea));
}

FrameCoverage::Snapshot FrameCoverage::snapshot() const {
  Snapshot snapshot;
  snapshot.layerCounts = layerCounts_;
  for (std::size_t region = 0; region < layerCounts_.size(); ++region) {
    if (layerCounts_[region] == lostMark) continue;
    for (std::size_t i = 0; i < layerCounts_[region]; ++i) {
      const Layer& layer = layers_[region * layerLimit + i];
      snapshot.ids.push_back(layer.id);
      snapshot.touched.push_back(layer.touched);
    }
  }
  return snapshot;
}

// The snapshot must come from the same grid: its layers are packed without gaps and are read back
// in the region order snapshot() wrote them, skipping lost regions.
void FrameCoverage::restore(const Snapshot& snapshot) {
  layerCounts_ = snapshot.layerCounts;
  lostRegions_ = 0;
  std::size_t next = 0;
  for (std::size_t region = 0; region < layerCounts_.size(); ++region) {
    if (layerCounts_[region] == lostMark) {
      ++lostRegions_;
      continue;
    }
    for (std::size_t i = 0; i < layerCounts_[region]; ++i, ++next) {
      layers_[region * layerLimit + i] = {snapshot.ids[next], snapshot.touched[next]};
    }
  }
}

}  // namespace taliro::tools::seek
