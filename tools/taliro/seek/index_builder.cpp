#include "taliro/seek/index_builder.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>

#include "core/number_reading.h"
#include "graphics/picture_format.h"

namespace taliro::tools::seek {
namespace {

// A batch is about a hundredth of the recording, so progress moves by the percent. Frames are read in
// slices of about a two-hundredth, handed out to the threads one at a time, so a slow slice holds up no
// one and a batch does not wait for more than it needs.
constexpr std::int32_t batchesPerRecording = 100;
constexpr std::int32_t slicesPerRecording = 200;
constexpr std::int32_t smallestSlice = 32;
constexpr std::int32_t largestSlice = 512;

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

// The slices of frames, read by whichever thread claims one first, kept until they are joined in order.
struct IndexBuilder::Reading {
  const core::FrameEntries* entries;
  std::int32_t lastFrame;
  std::int32_t sliceFrames;
  std::size_t sliceCount;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stopped{false};
  std::mutex mutex;
  std::condition_variable sliceRead;
  std::vector<std::optional<SliceReading>> slices;  // under mutex

  Reading(const core::FrameEntries& frames, std::int32_t last, std::int32_t framesPerSlice)
      : entries(&frames),
        lastFrame(last),
        sliceFrames(framesPerSlice),
        sliceCount(static_cast<std::size_t>((last + framesPerSlice - 1) / framesPerSlice)),
        slices(sliceCount) {}

  // Claims the next slice not claimed yet and reads it; false when there is none.
  bool readOne() {
    const std::size_t s = next.fetch_add(1);
    if (s >= sliceCount || stopped) return false;
    const std::int32_t first = static_cast<std::int32_t>(s) * sliceFrames + 1;
    SliceReading slice = readSlice(*entries, first, std::min(lastFrame, first + sliceFrames - 1));
    {
      const std::lock_guard lock(mutex);
      slices[s] = std::move(slice);
    }
    sliceRead.notify_all();
    return true;
  }

  // Slice s, once read: by the calling thread itself while slices are left to claim.
  SliceReading take(std::size_t s) {
    std::unique_lock lock(mutex);
    while (!slices[s]) {
      lock.unlock();
      const bool claimed = readOne();
      lock.lock();
      if (!claimed) sliceRead.wait(lock, [&] { return slices[s].has_value(); });
    }
    SliceReading slice = std::move(*slices[s]);
    slices[s].reset();
    return slice;
  }

  bool isRead(std::size_t s) {
    const std::lock_guard lock(mutex);
    return slices[s].has_value();
  }
};

IndexBuilder::IndexBuilder(const core::FrameEntries& entries, const CompositionBasis& basis, unsigned workers,
                           std::int32_t lastFrame)
    : lastFrame_(std::clamp(lastFrame, 0, entries.frameCount())),
      framesPerBatch_(lastFrame_ / batchesPerRecording + 1),
      index_(entries, basis),
      reading_(std::make_unique<Reading>(
          entries, lastFrame_, std::clamp(lastFrame_ / slicesPerRecording, smallestSlice, largestSlice))) {
  index_.firstTile_.push_back(0);
  index_.provenAfter_.resize(1);
  index_.forgetCoverageFrom(1);
  for (unsigned i = 0; i < workers && i + 1 < reading_->sliceCount; ++i) {
    try {
      workers_.emplace_back([reading = reading_.get()] {
        while (reading->readOne()) {
        }
      });
    } catch (const std::system_error&) {
      break;  // a thread the system will not give: the others and the calling thread read its part
    }
  }
}

IndexBuilder::~IndexBuilder() {
  reading_->stopped = true;
  for (std::thread& worker : workers_) worker.join();
}

bool IndexBuilder::readMore() {
  if (done()) return false;
  SeekIndex& index = index_;
  index.firstTile_.pop_back();
  std::int32_t n = index.frameCount();
  const std::int32_t batchEnd = n + framesPerBatch_;
  // At least the next slice; then those already read, up to the batch.
  do {
    SliceReading slice = reading_->take(nextSlice_++);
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
  } while (nextSlice_ < reading_->sliceCount && n < batchEnd && reading_->isRead(nextSlice_));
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
