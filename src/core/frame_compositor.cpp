/*
 * Composes a recording's frames onto a caller's canvas, one on top of the last. Each pass first
 * undoes the pointer mark, then draws tiles and text, then saves the area under the new mark and
 * draws it. That saved area carries over between calls, so one compositor has to stay with one
 * canvas.
 */
#include "core/frame_compositor.h"

#include <vector>

#include "assets/pointer_mark.h"
#include "core/number_reading.h"
#include "core/tile_grid.h"
#include "graphics/picture_format.h"

namespace taliro::core {
namespace {

// Saving, drawing and reporting share this side, so what is put back matches what the scaled mark
// covered.
constexpr int pointerMarkSize = 30;

}  // namespace

FrameCompositor::FrameCompositor(CompositionLayers layers) : layers_(layers) {
  auto decoded = graphics::decodePicture(assets::pointerMarkIco());
  if (decoded) pointerMark_ = std::move(*decoded);
}

std::optional<Failure> FrameCompositor::compose(const FrameEntries& entries, std::int32_t n,
                                                const FrameLook& look, Canvas canvas,
                                                graphics::ParallelDecoder& tileDecoder) {
  Checked<Frame> frame = readFrame(entries, n);
  if (!frame) return frame.error();
  compose(*frame, look, canvas, tileDecoder);
  return std::nullopt;
}

void FrameCompositor::compose(const Frame& frame, const FrameLook& look, Canvas canvas,
                              graphics::ParallelDecoder& tileDecoder) {
  // This has to come before the tiles: put back later, the old pixels would overwrite the new
  // frame.
  if (composed_ && layers_.pointer) {
    graphics::restoreArea(canvas.picture, underPointer_);
    tellChanged(canvas, underPointer_.x, underPointer_.y, underPointer_.pixels.width(),
                underPointer_.pixels.height());
  }
  // With, say, 3 pictures but 2 numbers, no tile, caption or counter is drawn, yet the pointer
  // mark still moves.
  if (frame.tiles.size() == frame.tileNumbers.size()) {
    // Tiles are decoded on worker threads, but the frame ends up as if they were drawn in their order, so
    // a later tile still covers an earlier one. A tile that does not decode draws nothing.
    std::vector<graphics::PlacedPicture> tiles;
    tiles.reserve(frame.tiles.size());
    for (std::size_t i = 0; i < frame.tiles.size(); ++i) {
      const TileArea area = tileArea(readNumber(frame.tileNumbers[i]), look.frameWidth, look.frameHeight);
      tiles.push_back({frame.tiles[i], area.x, area.y, area.width, area.height});
    }
    tileDecoder.drawInOrder(canvas.picture, tiles,
                            [&](std::size_t index, const graphics::PictureShape& shape) {
                              // The reported size comes from the picture's shape, not from the
                              // grid area.
                              tellChanged(canvas, tiles[index].x, tiles[index].y, shape.width, shape.height);
                            });
    if (layers_.overlay) {
      writeCaption(canvas, look);
      writeCounter(canvas, frame.number, look);
    }
  }
  composed_ = true;
  if (layers_.pointer) placePointer(canvas, frame.pointer);
}

void FrameCompositor::placePointer(Canvas canvas, PointerPosition pointer) {
  // The pointer mark is not part of the frame: what it covers is kept and put back first next time.
  underPointer_ = graphics::saveArea(canvas.picture, pointer.x, pointer.y, pointerMarkSize, pointerMarkSize);
  // Set here too, since a direct call must also make the next compose restore the area.
  composed_ = true;
  graphics::drawPictureScaled(canvas.picture, pointerMark_, pointer.x, pointer.y, pointerMarkSize,
                              pointerMarkSize);
  tellChanged(canvas, pointer.x, pointer.y, pointerMarkSize, pointerMarkSize);
}

Result<FrameCanvas> FrameCanvas::create(std::int64_t width, std::int64_t height, const TextStyle& initial,
                                        graphics::Pixel background) {
  auto picture = graphics::Picture::create(width, height, background, graphics::maxPanelPixels);
  if (!picture) return picture.error();
  FrameCanvas canvas;
  canvas.picture_ = std::move(*picture);
  canvas.style_ = initial;
  return canvas;
}

}  // namespace taliro::core
