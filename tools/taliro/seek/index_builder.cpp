#include "taliro/seek/index_builder.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "core/number_reading.h"
#include "graphics/picture_format.h"

namespace taliro::tools::seek {
namespace {

// A batch is about a hundredth of the recording, so progress moves by the percent; never so small that
// starting the workers costs more than their reading.
constexpr std::int32_t batchesPerRecording = 100;
constexpr std::int32_t smallestBatch = 256;
// A batch is cut into a few slices per thread, handed out one at a time, so a slow slice holds up no one.
constexpr std::int32_t slicesPerThread = 4;

// What reading a slice of frames gives; slices are joined in order afterwards.
struct SliceReading {
  std::vector<StoredTile> tiles;
  std::vector<std::uint32_t> tileCounts;
  std::vector<FrameKind> kinds;
  std::vector<bool> drawsTiles;
  std::vector<core::PointerPosition> pointers;
};

std::optional<graphics::PictureShape> shapeOf(core::ByteView picture) {
  Result<graphics::PictureShape> shape = graphics::probePicture(graphics::asBytes(picture));
  if (!shape) return std::nullopt;
  return *shape;
}

SliceReading readSlice(const core::FrameEntries& entries, std::int32_t first, std::int32_t last) {
  SliceReading slice;
  for (std::int32_t n = first; n <= last; ++n) {
    const core::Checked<core::Frame> frame = core::readFrame(entries, n);
    std::uint32_t count = 0;
    bool draws = false;
    if (!frame) {
      slice.kinds.push_back(FrameKind::failed);
      slice.pointers.push_back({});
    } else if (frame->tiles.size() != frame->tileNumbers.size()) {
      slice.kinds.push_back(FrameKind::mismatched);
      slice.pointers.push_back(frame->pointer);
    } else {
      slice.kinds.push_back(FrameKind::composed);
      slice.pointers.push_back(frame->pointer);
      const core::ByteView entry = entries.pictures[static_cast<std::size_t>(n - 1)];
      for (std::size_t j = 0; j < frame->tiles.size(); ++j) {
        const core::ByteView tile = frame->tiles[j];
        const auto end = static_cast<std::uint32_t>(tile.data() + tile.size() - entry.data());
        slice.tiles.emplace_back(core::readNumber(frame->tileNumbers[j]), end, shapeOf(tile));
        draws = draws || slice.tiles.back().shape().has_value();
      }
      count = static_cast<std::uint32_t>(frame->tiles.size());
    }
    slice.tileCounts.push_back(count);
    slice.drawsTiles.push_back(draws);
  }
  return slice;
}

// Reads frames first to last on the calling thread and the workers; nullopt when cancelled.
std::optional<std::vector<SliceReading>> readFrames(const core::FrameEntries& entries, std::int32_t first,
                                                    std::int32_t last, unsigned workers,
                                                    const std::atomic<bool>* cancelled) {
  const std::int32_t frames = last - first + 1;
  const std::int32_t sliceFrames =
      std::max<std::int32_t>(1, frames / static_cast<std::int32_t>((workers + 1) * slicesPerThread));
  const auto sliceCount = static_cast<std::size_t>((frames + sliceFrames - 1) / sliceFrames);
  std::vector<SliceReading> slices(sliceCount);
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t s; (s = next.fetch_add(1)) < sliceCount;) {
      if (cancelled && cancelled->load()) return;
      const std::int32_t from = first + static_cast<std::int32_t>(s) * sliceFrames;
      slices[s] = readSlice(entries, from, std::min(last, from + sliceFrames - 1));
    }
  };
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < workers && i + 1 < sliceCount; ++i) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
  if (cancelled && cancelled->load()) return std::nullopt;
  return slices;
}

// A frame changes nothing on screen when it draws no tile and leaves the pointer where the last composed
// frame left it (a frame the player would end on draws nothing at all). The first frame always shows
// something.
void addToIdleRuns(std::vector<FrameRun>& runs, std::optional<core::PointerPosition>& pointer, std::int32_t n,
                   FrameKind kind, bool drawsTiles, core::PointerPosition framePointer) {
  bool moved = false;
  if (kind != FrameKind::failed) {
    moved = !pointer || pointer->x != framePointer.x || pointer->y != framePointer.y;
    pointer = framePointer;
  }
  if (n == 1 || drawsTiles || moved) return;
  if (!runs.empty() && runs.back().first + runs.back().count == n) {
    ++runs.back().count;
  } else {
    runs.push_back({n, 1});
  }
}

}  // namespace

IndexBuilder::IndexBuilder(const core::FrameEntries& entries, const CompositionBasis& basis, unsigned workers)
    : entries_(&entries),
      workers_(workers),
      framesPerBatch_(std::max(smallestBatch, entries.frameCount() / batchesPerRecording + 1)),
      index_(entries, basis) {
  index_.firstTile_.push_back(0);
  index_.provenAfter_.resize(1);
  index_.forgetCoverageFrom(1);
}

bool IndexBuilder::readMore(const std::atomic<bool>* cancelled) {
  if (done()) return false;
  const std::int32_t first = index_.frameCount() + 1;
  const std::int32_t last = std::min(entries_->frameCount(), first + framesPerBatch_ - 1);
  std::optional<std::vector<SliceReading>> slices = readFrames(*entries_, first, last, workers_, cancelled);
  if (!slices) return true;
  SeekIndex& index = index_;
  index.firstTile_.pop_back();
  std::int32_t n = first - 1;
  for (SliceReading& slice : *slices) {
    std::size_t tile = index.tiles_.size();
    index.tiles_.insert(index.tiles_.end(), slice.tiles.begin(), slice.tiles.end());
    for (std::size_t i = 0; i < slice.kinds.size(); ++i) {
      ++n;
      index.firstTile_.push_back(static_cast<std::uint32_t>(tile));
      tile += slice.tileCounts[i];
      const FrameKind kind = slice.kinds[i];
      index.kinds_.push_back(kind);
      if (kind == FrameKind::composed && index.firstComposed_ == 0) index.firstComposed_ = n;
      addToIdleRuns(index.idleRuns_, pointer_, n, kind, slice.drawsTiles[i], slice.pointers[i]);
    }
    slice = {};
  }
  index.firstTile_.push_back(static_cast<std::uint32_t>(index.tiles_.size()));
  index.provenAfter_.resize(static_cast<std::size_t>(index.frameCount()) + 1);
  index.extendCoverage(SeekIndex::Deadline::max());
  return true;
}

SeekIndex IndexBuilder::take() && {
  // The lists grew by doubling while frames were read.
  index_.tiles_.shrink_to_fit();
  index_.firstTile_.shrink_to_fit();
  index_.kinds_.shrink_to_fit();
  index_.idleRuns_.shrink_to_fit();
  index_.snapshots_.shrink_to_fit();
  index_.provenAfter_.shrink_to_fit();
  return std::move(index_);
}

}  // namespace taliro::tools::seek
