#pragma once
// Builds the seek index a batch of frames at a time, so that what is read so far can be used (and the
// progress shown) while the rest is read: after each batch the index knows frames 1 to
// index().frameCount(), their coverage included. The workers read slices of frames ahead, in order, while
// the calling thread joins them into the index and works out their coverage.
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "taliro/seek/seek_index.h"

namespace taliro::tools::seek {

class IndexBuilder {
 public:
  // workers: threads that read the frames beside the calling one, started at once; frames 1 to lastFrame
  // (all of them when it is past the last). entries must outlive the builder and every index it makes.
  IndexBuilder(const core::FrameEntries& entries, const CompositionBasis& basis, unsigned workers,
               std::int32_t lastFrame = INT32_MAX);
  // Stops the workers after the slice each is reading.
  ~IndexBuilder();
  IndexBuilder(const IndexBuilder&) = delete;
  IndexBuilder& operator=(const IndexBuilder&) = delete;

  // Joins the next batch of frames (about a hundredth of the recording) into the index, reading with the
  // workers what they have not read yet; false when every frame was in already.
  bool readMore();
  bool done() const { return index_.frameCount() == lastFrame_; }
  // The index of the frames read so far.
  const SeekIndex& index() const { return index_; }
  // The index as it is, its lists no longer than they need to be.
  SeekIndex take() &&;

 private:
  struct Reading;

  std::int32_t lastFrame_;
  std::int32_t framesPerBatch_;
  SeekIndex index_;
  std::optional<core::PointerPosition> pointer_;  // where the last composed frame left the pointer
  std::unique_ptr<Reading> reading_;
  std::size_t nextSlice_ = 0;  // the first slice not in the index
  std::vector<std::thread> workers_;
};

}  // namespace taliro::tools::seek
