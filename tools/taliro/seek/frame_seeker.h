#pragma once
// Shows any frame of a recording exactly as composing frames 1 to n in order would show it. Near the frame
// on screen it composes the frames between in order; farther away it asks the seek index which steps
// still show in the target (or in the nearest frame before it that the index can prove) and draws only
// those, then composes the rest in order. A tile picture whose header promised more than it decodes to
// corrects the index, and the frame is drawn again. Work that would take long can be spread over calls
// that each stop at a deadline, on a frame the recording really shows.
#include <cstdint>
#include <memory>
#include <optional>

#include "core/frame_compositor.h"
#include "graphics/parallel_decoder.h"
#include "platform/result.h"
#include "taliro/seek/composition_basis.h"
#include "taliro/seek/seek_index.h"

namespace taliro::tools::seek {

// The largest canvas the viewer composes on: 1 GB, 16384 x 16384 pixels, beyond every screen a recorder
// grabs. The player's panel may be 32627 x 32627 (4.3 GB); the viewer refuses such a frame rather than
// take the machine's memory for it.
inline constexpr std::int64_t maxCanvasBytes = std::int64_t{1} << 30;

class FrameSeeker {
 public:
  // An error when the canvas is larger than maxCanvasBytes or cannot be had. entries must outlive the
  // seeker.
  static Result<FrameSeeker> create(const core::FrameEntries& entries, const CompositionBasis& basis,
                                    graphics::ParallelDecoder& decoder);

  // Whether building an index of frames 1 to n (SeekIndex::buildUpTo) to show frame n on a canvas that
  // holds no frame yet costs less than composing those frames in order: drawing from an index costs at
  // least a whole frame's tiles, and building it a small share of composing the frames it reads (a
  // 330th, on 1920 x 1080 frames of ten tiles). Reads frames from 1 on until it knows.
  static bool indexWorthBuilding(const core::FrameEntries& entries, std::int32_t n);

  // From now on far frames are found through the index, which may know the first frames only (one being
  // built); a later one replaces it.
  void useIndex(std::unique_ptr<SeekIndex> index) { index_ = std::move(index); }
  const SeekIndex* index() const { return index_.get(); }

  using Deadline = SeekIndex::Deadline;

  // Puts frame n (0 to frameCount; 0 is the canvas before any frame) on the canvas.
  void show(std::int32_t n) { (void)showBy(n, Deadline::max()); }
  // Works towards frame n until it is shown or the deadline has passed, at least one frame (or one
  // drawing from the index, or a few frames of the index's coverage) per call; true once frame n is on
  // the canvas. The canvas always holds a frame composing in order would give, the one shownFrame names.
  bool showBy(std::int32_t n, Deadline deadline);
  std::int32_t shownFrame() const { return shown_; }
  // The frame with its pointer mark.
  const graphics::Picture& picture() const { return canvas_.picture(); }
  // The canvas with the frame shown and its text settings, for composing on from there; the seeker is
  // spent.
  core::FrameCanvas takeCanvas() && { return std::move(canvas_); }

  // What the last show did, for tests and benchmarks.
  struct Work {
    std::int32_t framesInOrder = 0;
    std::int32_t stepsFromIndex = 0;
    std::int32_t corrections = 0;
  };
  const Work& lastWork() const { return work_; }

 private:
  FrameSeeker(const core::FrameEntries& entries, const CompositionBasis& basis,
              graphics::ParallelDecoder& decoder, core::FrameCanvas canvas)
      : entries_(&entries), basis_(basis), decoder_(&decoder), canvas_(std::move(canvas)) {}

  void startOver();
  void composeInOrder(std::int32_t last, Deadline deadline);
  void drawFromIndex(std::int32_t n);
  bool drawVisibleSteps(const std::vector<StepId>& steps);
  void drawText(StepId step);

  const core::FrameEntries* entries_;
  CompositionBasis basis_;
  graphics::ParallelDecoder* decoder_;
  core::FrameCanvas canvas_;
  std::unique_ptr<core::FrameCompositor> compositor_ = std::make_unique<core::FrameCompositor>(basis_.layers);
  std::unique_ptr<SeekIndex> index_;
  std::int32_t shown_ = 0;
  Work work_;
};

}  // namespace taliro::tools::seek
