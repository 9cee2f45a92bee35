/*
 * Turns successive frames into lists of encoded tiles that differ from a kept copy of the pixels.
 * encodeChanges validates the frame, picks candidate tiles, then has the pool compare, encode and
 * copy each one into kept_, and finally gathers the results in tile order on the calling thread.
 * The first accepted frame fixes the size and layout that checkFrame holds later frames to.
 */
#include "taliro/encoding/frame_encoder.h"

#include <cstring>
#include <string>

#include "taliro/encoding/tile_diff.h"
#include "taliro/encoding/tile_encoder.h"

namespace taliro::tools {
namespace {

std::string sizeText(std::int32_t width, std::int32_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

std::optional<Error> FrameEncoder::checkFrameSize(std::int32_t width, std::int32_t height) {
  if (width < minFrameSide || height < minFrameSide) {
    return makeError("the frame is " + sizeText(width, height) + "; a frame must be at least 10x10 pixels");
  }
  return std::nullopt;
}

std::optional<Error> FrameEncoder::checkFrame(const FrameView& frame) const {
  if (auto error = checkFrameSize(frame.width, frame.height)) return error;
  if (started() && (frame.width != width_ || frame.height != height_ || frame.layout != layout_)) {
    return makeError("the frame is " + sizeText(frame.width, frame.height) + ", but the first frame is " +
                     sizeText(width_, height_) + "; all frames must have the same size");
  }
  return std::nullopt;
}

FrameView FrameEncoder::keptView() const {
  return {.firstRow = kept_.data(),
          .strideBytes = static_cast<std::size_t>(width_) * bytesPerPixel(layout_),
          .width = width_,
          .height = height_,
          .layout = layout_};
}

// Tiles never share a byte, so the threads keep theirs side by side.
void FrameEncoder::keepTile(const FrameView& frame, PixelRect rect) {
  // The kept rows are packed while the frame's may be padded, so only the stride differs. In a
  // 100-pixel-wide rgb24 frame, a tile at x 20 and 10 wide copies 30 bytes from offset 60 of each
  // row.
  const std::size_t stride = keptView().strideBytes;
  const std::size_t offset = static_cast<std::size_t>(rect.x) * bytesPerPixel(layout_);
  const std::size_t rowBytes = static_cast<std::size_t>(rect.width) * bytesPerPixel(layout_);
  for (std::int32_t y = rect.y; y < rect.y + rect.height; ++y) {
    std::memcpy(kept_.data() + static_cast<std::size_t>(y) * stride + offset, rowOf(frame, y) + offset,
                rowBytes);
  }
}

// Each tile is compared, encoded and kept by one thread, so the comparison is spread like the encoding.
Result<std::vector<TilePicture>> FrameEncoder::encodeChanges(const FrameView& frame,
                                                             const std::vector<PixelRect>* mayHaveChanged) {
  if (auto error = checkFrame(frame)) return *error;
  // Read before kept_ is resized, since started() only tests whether kept_ is empty.
  const bool first = !started();
  if (first) {
    width_ = frame.width;
    height_ = frame.height;
    layout_ = frame.layout;
    kept_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                 bytesPerPixel(layout_));
  }
  const TileSet candidates =
      first || !mayHaveChanged ? TileSet().set() : tilesTouching(*mayHaveChanged, width_, height_);
  std::vector<std::int32_t> tiles;
  for (std::int32_t tile = 1; tile <= core::tileCount; ++tile) {
    if (candidates.test(static_cast<std::size_t>(tile - 1))) tiles.push_back(tile);
  }
  const FrameView kept = keptView();
  // A tile of exact input may be stored as its changed part, drawn over the tile as stored before.
  const FrameView* stored = !first && settings_.changeThreshold == 0 ? &kept : nullptr;
  // One slot per candidate, sized up front, so threads write without a lock; a slot left empty
  // means an unchanged tile.
  std::vector<std::optional<Result<std::string>>> encoded(tiles.size());
  pool_.forEach(tiles.size(), [&](std::size_t i) {
    const PixelRect rect = tileRect(tiles[i], width_, height_);
    // Skipping keepTile here lets slow drift accumulate: at threshold 3, a uniform shift of 2
    // levels per frame is skipped once, then stored at 4.
    if (!first && !tileChanged(kept, frame, rect, settings_.changeThreshold)) return;
    // Must precede keepTile: stored views the same kept_ bytes, and after the copy no difference
    // would remain.
    encoded[i] = encodeTile(frame, rect, settings_, stored);
    keepTile(frame, rect);
  });
  std::vector<TilePicture> pictures;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (!encoded[i]) continue;
    // The failed tile is already in kept_, which therefore no longer matches what was stored.
    if (!*encoded[i]) return makeError("tile " + std::to_string(tiles[i]) + ": " + encoded[i]->error().what);
    pictures.push_back({tiles[i], std::move(**encoded[i])});
  }
  return pictures;
}

}  // namespace taliro::tools
