/*
 * Works out which drawing steps still show in a frame by replaying draws over a grid of the
 * canvas. With the lists of frames and tiles filled by the index builder, extendCoverage walks the
 * frames in order, notes after each whether its steps are proven, and stores snapshots on the way.
 * A query restores the nearest snapshot at or before its frame and replays the rest through the
 * same applyFrame. Correcting a tile's shape drops the snapshots from its frame on, so
 * extendCoverage has to run again before later frames can be queried.
 */
#include "taliro/seek/seek_index.h"

#include <algorithm>
#include <limits>

#include "taliro/seek/index_builder.h"

namespace taliro::tools::seek {
namespace {

// A snapshot of the coverage is kept once this many tile pictures or frames have passed since the last:
// a seek replays at most that much, and the snapshots stay a small part of the index.
constexpr std::int64_t tilesBetweenSnapshots = 1024;
// Frames with few tiles need a limit of their own: at one tile a frame, the tile limit alone would
// let 1024 frames pass between snapshots.
constexpr std::int32_t framesBetweenSnapshots = 256;
constexpr std::size_t separatorLength = 4;  // "AAAA" between tile pictures

FrameArea boundingArea(const FrameArea& a, const FrameArea& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// A text writes its glyphs, and paints its whole cell first when it has a background.
DrawStep textStep(const std::optional<core::TextArea>& area, const CompositionBasis& basis) {
  if (!area) return {};
  const graphics::TextExtent& e = area->extent;
  const FrameArea cell =
      clippedToFrame(area->x, area->y, e.width, e.height(), basis.canvasWidth, basis.canvasHeight);
  const FrameArea ink = clippedToFrame(area->x + e.inkLeft, area->y + e.inkTop, e.inkRight - e.inkLeft,
                                       e.inkBottom - e.inkTop, basis.canvasWidth, basis.canvasHeight);
  // Glyphs leave gaps, so without a background nothing underneath counts as hidden.
  if (!area->paintsCell) return {0, ink, {}};
  // Ink may reach past the cell: with a cell from 10 to 50 across and ink from 8 to 48, the step
  // touches 8 to 50 but hides only 10 to 50.
  return {0, boundingArea(cell, ink), cell};
}

}  // namespace

// Members are initialised in the order the header declares them, so tileSize_ must stay ahead of
// grid_, which is built from it.
SeekIndex::SeekIndex(const core::FrameEntries& entries, const CompositionBasis& basis)
    : entries_(&entries),
      basis_(basis),
      tileSize_(core::tileSizeOf(basis.look.frameWidth, basis.look.frameHeight)),
      grid_(basis.canvasWidth, basis.canvasHeight, tileSize_.width, tileSize_.height),
      firstCaption_(textStep(core::captionArea(basis.look, basis.initialStyle), basis)),
      laterCaption_(textStep(core::captionArea(basis.look, basis.settledStyle()), basis)),
      settledStyle_(basis.settledStyle()) {}

SeekIndex SeekIndex::build(const core::FrameEntries& entries, const CompositionBasis& basis,
                           unsigned workers) {
  return buildUpTo(entries, basis, entries.frameCount(), workers);
}

SeekIndex SeekIndex::buildUpTo(const core::FrameEntries& entries, const CompositionBasis& basis,
                               std::int32_t lastFrame, unsigned workers) {
  IndexBuilder builder(entries, basis, workers, lastFrame);
  while (builder.readMore()) {
  }
  return std::move(builder).take();
}

// slot is the tile's place within its frame, from 0. A picture that does not decode gives an empty
// step, which applyFrame skips.
DrawStep SeekIndex::tileStep(std::int32_t n, std::uint32_t slot, const StoredTile& tile) const {
  const std::optional<graphics::PictureShape> shape = tile.shape();
  if (!shape) return {};
  const core::TileOrigin place = core::tileOrigin(tile.tileNumber(), tileSize_);
  const FrameArea touched =
      clippedToFrame(place.x, place.y, shape->width, shape->height, basis_.canvasWidth, basis_.canvasHeight);
  return {stepId(n, slot), touched, shape->opaque ? touched : FrameArea{}};
}

// Tiles, caption and counter are applied in drawing order, because a later step can hide an
// earlier one.
void SeekIndex::applyFrame(FrameCoverage& coverage, std::int32_t n) const {
  if (kindOf(n) != FrameKind::composed) return;
  const std::uint32_t first = firstTile_[static_cast<std::size_t>(n - 1)];
  const std::uint32_t end = firstTile_[static_cast<std::size_t>(n)];
  for (std::uint32_t i = first; i < end; ++i) {
    const DrawStep step = tileStep(n, i - first, tiles_[i]);
    if (!step.touched.empty()) coverage.apply(step);
  }
  if (!basis_.layers.overlay) return;
  DrawStep caption = n == firstComposed_ ? firstCaption_ : laterCaption_;
  caption.id = stepId(n, captionSlot);
  if (!caption.touched.empty()) coverage.apply(caption);
  DrawStep counter = textStep(core::counterArea(n, basis_.look, settledStyle_), basis_);
  counter.id = stepId(n, counterSlot);
  if (!counter.touched.empty()) coverage.apply(counter);
}

// With snapshots after frames 0, 256 and 512, forgetting from 300 drops 512 and sets coveredTo_ to
// 256. Entries of provenAfter_ past coveredTo_ may then be stale, so readers must check coveredTo_
// first.
void SeekIndex::forgetCoverageFrom(std::int32_t frame) {
  // Snapshots after frames before this one stay as they are.
  while (!snapshots_.empty() && snapshots_.back().frame >= frame) snapshots_.pop_back();
  // Seeds the empty canvas as frame 0, which extendCoverage and snapshotBefore need to start from.
  if (snapshots_.empty()) {
    const FrameCoverage empty(grid_);
    snapshots_.push_back({0, empty.snapshot()});
    provenAfter_[0] = empty.proven();
  }
  coveredTo_ = snapshots_.back().frame;
}

bool SeekIndex::extendCoverage(Deadline deadline) {
  FrameCoverage coverage(grid_);
  coverage.restore(snapshots_.back().coverage);
  std::int64_t tilesSince = 0;
  // Every pause is at a snapshot, where the next call takes up the work.
  for (std::int32_t n = coveredTo_ + 1; n <= frameCount(); ++n) {
    applyFrame(coverage, n);
    provenAfter_[static_cast<std::size_t>(n)] = coverage.proven();
    tilesSince += tilesIn(n, n);
    // The last known frame gets a snapshot too, so that coveredTo_ can reach it. The clock is read
    // only here, so a call already past its deadline still gets one snapshot further.
    if (n == frameCount() || tilesSince >= tilesBetweenSnapshots ||
        n - snapshots_.back().frame >= framesBetweenSnapshots) {
      snapshots_.push_back({n, coverage.snapshot()});
      coveredTo_ = n;
      tilesSince = 0;
      if (std::chrono::steady_clock::now() >= deadline) break;
    }
  }
  return coveredTo_ == frameCount();
}

// Finds the first snapshot after n and steps back one: with snapshots at 0, 256 and 512, n = 300
// finds 512 and returns 256. The one at frame 0 keeps that step inside the list.
const SeekIndex::Snapshot& SeekIndex::snapshotBefore(std::int32_t n) const {
  const auto after = std::partition_point(snapshots_.begin(), snapshots_.end(),
                                          [&](const Snapshot& s) { return s.frame <= n; });
  return *(after - 1);
}

std::optional<std::vector<StepId>> SeekIndex::visibleSteps(std::int32_t n) const {
  if (n < 0 || n > coveredTo_ || !provenAfter_[static_cast<std::size_t>(n)]) return std::nullopt;
  const Snapshot& snapshot = snapshotBefore(n);
  FrameCoverage coverage(grid_);
  coverage.restore(snapshot.coverage);
  for (std::int32_t f = snapshot.frame + 1; f <= n; ++f) applyFrame(coverage, f);
  return coverage.visibleSteps();
}

std::int32_t SeekIndex::lastProvenFrame(std::int32_t n) const {
  n = std::clamp(n, 0, coveredTo_);
  while (n > 0 && !provenAfter_[static_cast<std::size_t>(n)]) --n;
  return n;
}

std::int32_t SeekIndex::lastGoodFrame(std::int32_t n) const {
  // Mismatched frames count as good. Frame 0 has no kind, so the loop tests n > 0 before it calls
  // kindOf.
  n = std::clamp(n, 0, frameCount());
  while (n > 0 && kindOf(n) == FrameKind::failed) --n;
  return n;
}

std::vector<std::int32_t> SeekIndex::failedFrames() const {
  std::vector<std::int32_t> frames;
  for (std::int32_t n = 1; n <= frameCount(); ++n) {
    if (kindOf(n) == FrameKind::failed) frames.push_back(n);
  }
  return frames;
}

// step must belong to a tile, since its slot is added straight to the frame's first tile; the same
// holds for correct.
SeekIndex::TileStep SeekIndex::tileOf(StepId step) const {
  const std::int32_t n = frameOfStep(step);
  const std::uint32_t slot = slotOfStep(step);
  const std::uint32_t first = firstTile_[static_cast<std::size_t>(n - 1)];
  const StoredTile& tile = tiles_[first + slot];
  const core::ByteView entry = entries_->pictures[static_cast<std::size_t>(n - 1)];
  core::ByteView bytes;
  if (entry.size() <= std::numeric_limits<std::uint32_t>::max()) {
    // If the tile before ends at 100 and this one at 300, the bytes start at 104 and are 196 long.
    const std::size_t begin = slot == 0 ? 0 : tiles_[first + slot - 1].end() + separatorLength;
    bytes = entry.substr(begin, tile.end() - begin);
  } else {
    // Ends inside an entry this large do not fit the index; the frame is cut again instead.
    bytes = core::readFrame(*entries_, n)->tiles[slot];
  }
  return {bytes, core::tileOrigin(tile.tileNumber(), tileSize_), tile.shape()};
}

void SeekIndex::correct(StepId step, std::optional<graphics::PictureShape> decoded) {
  const std::int32_t n = frameOfStep(step);
  tiles_[firstTile_[static_cast<std::size_t>(n - 1)] + slotOfStep(step)].setShape(decoded);
  forgetCoverageFrom(n);
}

// With firstTile_ holding 0, 3, 3, 8, frames 2 to 3 have 8 - 3 = 5 tiles.
std::int64_t SeekIndex::tilesIn(std::int32_t first, std::int32_t last) const {
  if (last < first) return 0;
  return std::int64_t{firstTile_[static_cast<std::size_t>(last)]} -
         firstTile_[static_cast<std::size_t>(first - 1)];
}

std::size_t SeekIndex::memoryBytes() const {
  // Capacity is counted because reserved room takes memory too; vector<bool> packs its entries as
  // bits, hence the division by 8.
  std::size_t bytes = tiles_.capacity() * sizeof(StoredTile) + firstTile_.capacity() * sizeof(std::uint32_t) +
                      kinds_.capacity() * sizeof(FrameKind) + provenAfter_.capacity() / 8 +
                      idleRuns_.capacity() * sizeof(FrameRun) + snapshots_.capacity() * sizeof(Snapshot);
  for (const Snapshot& snapshot : snapshots_) bytes += snapshot.coverage.bytes();
  return bytes;
}

}  // namespace taliro::tools::seek
