#pragma once
// Builds the seek index a batch of frames at a time, so that what is read so far can be used (and the
// progress shown) while the rest is read: after each batch the index knows frames 1 to framesRead(),
// their coverage included.
#include <atomic>
#include <cstdint>
#include <optional>

#include "taliro/seek/seek_index.h"

namespace taliro::tools::seek {

class IndexBuilder {
 public:
  // workers: threads that read the frames beside the calling one. entries must outlive the builder and
  // every index it makes.
  IndexBuilder(const core::FrameEntries& entries, const CompositionBasis& basis, unsigned workers);

  // Reads the next batch of frames (about a hundredth of the recording) into the index; false when every
  // frame was in already. A batch cancelled (polled now and then) leaves the index as it was.
  bool readMore(const std::atomic<bool>* cancelled = nullptr);
  bool done() const { return index_.frameCount() == entries_->frameCount(); }
  // The index of the frames read so far.
  const SeekIndex& index() const { return index_; }
  // The index as it is, its lists no longer than they need to be.
  SeekIndex take() &&;

 private:
  const core::FrameEntries* entries_;
  unsigned workers_;
  std::int32_t framesPerBatch_;
  SeekIndex index_;
  std::optional<core::PointerPosition> pointer_;  // where the last composed frame left the pointer
};

}  // namespace taliro::tools::seek
