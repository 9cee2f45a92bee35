#pragma once
// What the viewer knows of every frame without composing it, built when a recording is opened: per
// tile picture its tile number, where its bytes lie and the shape its header promises; per frame what
// composing it does (draws, only moves the pointer, or is a frame the player would end on); and every
// so many frames the frame coverage, so that the steps still showing in any frame are found by replaying
// a few frames from the nearest one. A few bytes per tile picture in all. An index being built knows the
// first frameCount() frames of the recording (see IndexBuilder).
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/parsed_recording.h"
#include "core/tile_grid.h"
#include "taliro/seek/composition_basis.h"
#include "taliro/seek/frame_coverage.h"
#include "taliro/seek/frame_run.h"
#include "taliro/seek/stored_tile.h"

namespace taliro::tools::seek {

enum class FrameKind : std::uint8_t {
  composed,    // its tiles, the caption and the counter are drawn
  mismatched,  // its picture and tile-number counts differ: only the pointer moves
  failed,      // the player would end on it (a missing entry): nothing is drawn
};

class SeekIndex {
 public:
  using Deadline = std::chrono::steady_clock::time_point;

  // All of it at once; workers: threads that read the frames beside the calling one. entries must outlive
  // the index.
  static SeekIndex build(const core::FrameEntries& entries, const CompositionBasis& basis, unsigned workers);
  // The index of frames 1 to lastFrame only, for showing none after it: what reaching one frame needs.
  static SeekIndex buildUpTo(const core::FrameEntries& entries, const CompositionBasis& basis,
                             std::int32_t lastFrame, unsigned workers);

  // The frames the index knows, from the first.
  std::int32_t frameCount() const { return static_cast<std::int32_t>(kinds_.size()); }
  FrameKind kindOf(std::int32_t n) const { return kinds_[static_cast<std::size_t>(n - 1)]; }
  // Runs of frames that change nothing on screen: no tile drawn and the pointer where it was.
  const std::vector<FrameRun>& idleRuns() const { return idleRuns_; }
  std::vector<std::int32_t> failedFrames() const;
  // The last frame at or before n that composes (draws or moves the pointer); 0 for none.
  std::int32_t lastGoodFrame(std::int32_t n) const;
  // The first frame that draws its tiles and texts; 0 for none.
  std::int32_t firstComposedFrame() const { return firstComposed_; }

  // The steps that still show in frame n (0 to frameCount) in drawing order, or nullopt where the index
  // cannot prove them.
  std::optional<std::vector<StepId>> visibleSteps(std::int32_t n) const;
  // The last frame at or before n whose steps the index proves; frame 0, the empty canvas, always is.
  std::int32_t lastProvenFrame(std::int32_t n) const;

  struct TileStep {
    core::ByteView bytes;
    core::TileOrigin place;
    std::optional<graphics::PictureShape> shape;  // as the index has it
  };
  TileStep tileOf(StepId step) const;
  // Records what a tile step's picture really decodes to where it differs from what its header promised
  // (nullopt: it does not decode); the coverage from its frame on is forgotten until extendCoverage works
  // it out again, and no frame from there on is proven meanwhile.
  void correct(StepId step, std::optional<graphics::PictureShape> decoded);
  // Works the coverage out further until it reaches the last frame (true) or the deadline has passed,
  // at least a few frames per call.
  bool extendCoverage(Deadline deadline);
  // The coverage is known up to frame n.
  bool coversUpTo(std::int32_t n) const { return n <= coveredTo_; }

  // The tile pictures of frames first to last.
  std::int64_t tilesIn(std::int32_t first, std::int32_t last) const;
  std::int64_t tileCount() const { return static_cast<std::int64_t>(tiles_.size()); }
  std::size_t memoryBytes() const;

 private:
  friend class IndexBuilder;
  struct Snapshot {
    std::int32_t frame;  // the coverage after this frame
    FrameCoverage::Snapshot coverage;
  };

  SeekIndex(const core::FrameEntries& entries, const CompositionBasis& basis);
  void forgetCoverageFrom(std::int32_t frame);
  void applyFrame(FrameCoverage& coverage, std::int32_t n) const;
  const Snapshot& snapshotBefore(std::int32_t n) const;
  DrawStep tileStep(std::int32_t n, std::uint32_t slot, const StoredTile& tile) const;

  const core::FrameEntries* entries_;
  CompositionBasis basis_;
  core::TileSize tileSize_;
  RegionGrid grid_;
  DrawStep firstCaption_;  // areas of the caption in the initial and in the settled text settings
  DrawStep laterCaption_;
  core::TextStyle settledStyle_;

  std::vector<StoredTile> tiles_;
  std::vector<std::uint32_t> firstTile_;  // per frame, into tiles_; one more at the end
  std::vector<FrameKind> kinds_;
  std::int32_t firstComposed_ = 0;
  std::vector<FrameRun> idleRuns_;
  std::vector<Snapshot> snapshots_;  // in frame order, the first after frame 0
  std::vector<bool> provenAfter_;    // per frame from 0, up to coveredTo_
  std::int32_t coveredTo_ = 0;       // the last snapshot's frame
};

}  // namespace taliro::tools::seek
