#pragma once
// Composing frame n after frame n - 1 the way the player does: put back what the pointer mark covered,
// paint the frame's tiles on the grid, write the caption and the counter, keep what the pointer mark will
// cover, draw the pointer mark. The picture it composes on is a Canvas: the player's draw panel, or a
// picture of its own for a front end without a window.
#include <cstdint>
#include <functional>

#include "core/frame_steps.h"
#include "core/parsed_recording.h"
#include "graphics/drawing.h"
#include "graphics/parallel_decoder.h"
#include "graphics/picture.h"

namespace taliro::core {

// What a composed frame shows besides its tiles. The player shows everything; an export may leave the
// caption and counter (which then never enter the kept picture) or the pointer mark out.
struct CompositionLayers {
  bool overlay = true;  // the caption and the counter
  bool pointer = true;
};

class FrameCompositor {
 public:
  FrameCompositor() : FrameCompositor(CompositionLayers{}) {}
  explicit FrameCompositor(CompositionLayers layers);

  // Reads frame n and composes it; a failure comes before anything is drawn. tileDecoder decodes the tile
  // pictures.
  std::optional<Failure> compose(const FrameEntries& entries, std::int32_t n, const FrameLook& look,
                                 Canvas canvas, graphics::ParallelDecoder& tileDecoder);
  // Composes a frame already read. The canvas holds what this compositor composed last (or anything, before
  // the first frame).
  void compose(const Frame& frame, const FrameLook& look, Canvas canvas,
               graphics::ParallelDecoder& tileDecoder);

  // Draws the pointer mark over a canvas that holds a frame without it, keeping what the mark covers so
  // that the next compose puts it back first: for a frame composed elsewhere from its steps.
  void placePointer(Canvas canvas, PointerPosition pointer);

  // False until the first frame has been composed.
  bool hasComposed() const { return composed_; }

 private:
  CompositionLayers layers_;
  graphics::Picture pointerMark_;
  bool composed_ = false;
  graphics::SavedArea underPointer_;
};

// A picture of the frame size with its own text settings, for composing without a window.
class FrameCanvas {
 public:
  // The picture starts in background; an error when the size is out of range or cannot be had.
  static Result<FrameCanvas> create(std::int64_t width, std::int64_t height, const TextStyle& initial,
                                    graphics::Pixel background);

  // changed, when given, is told of every area drawn.
  Canvas canvas(AreaChanged changed = {}) { return {picture_, style_, std::move(changed)}; }
  const graphics::Picture& picture() const { return picture_; }

 private:
  graphics::Picture picture_;
  TextStyle style_;
};

}  // namespace taliro::core
