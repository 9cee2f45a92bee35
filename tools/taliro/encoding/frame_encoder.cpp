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

FrameView FrameEncoder::keptView() const {
  return {.firstRow = kept_.data(),
          .strideBytes = static_cast<std::size_t>(width_) * bytesPerPixel(layout_),
          .width = width_,
          .height = height_,
          .layout = layout_};
}

void FrameEncoder::keep(const FrameView& frame, const std::vector<std::int32_t>& tiles) {
  if (kept_.empty()) {
    width_ = frame.width;
    height_ = frame.height;
    layout_ = frame.layout;
    kept_.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) *
                 bytesPerPixel(frame.layout));
  }
  const FrameView kept = keptView();
  for (std::int32_t tile : tiles) {
    const PixelRect rect = tileRect(tile, width_, height_);
    const std::size_t offset = static_cast<std::size_t>(rect.x) * bytesPerPixel(layout_);
    const std::size_t rowBytes = static_cast<std::size_t>(rect.width) * bytesPerPixel(layout_);
    for (std::int32_t y = rect.y; y < rect.y + rect.height; ++y) {
      std::memcpy(kept_.data() + static_cast<std::size_t>(y) * kept.strideBytes + offset,
                  rowOf(frame, y) + offset, rowBytes);
    }
  }
}

std::vector<std::int32_t> FrameEncoder::changedTiles(const FrameView& frame) {
  std::vector<std::int32_t> tiles;
  if (!started()) {
    for (std::int32_t tile = 1; tile <= core::tileCount; ++tile) tiles.push_back(tile);
    return tiles;
  }
  const FrameView kept = keptView();
  std::vector<char> changed(core::tileCount, 0);
  pool_.forEach(changed.size(), [&](std::size_t i) {
    const auto tile = static_cast<std::int32_t>(i + 1);
    changed[i] = tileChanged(kept, frame, tileRect(tile, width_, height_), settings_.changeThreshold) ? 1 : 0;
  });
  for (std::size_t i = 0; i < changed.size(); ++i) {
    if (changed[i]) tiles.push_back(static_cast<std::int32_t>(i + 1));
  }
  return tiles;
}

Result<std::vector<TilePicture>> FrameEncoder::encodeChanges(const FrameView& frame) {
  if (auto error = checkFrameSize(frame.width, frame.height)) return *error;
  if (started() && (frame.width != width_ || frame.height != height_ || frame.layout != layout_)) {
    return makeError("the frame is " + sizeText(frame.width, frame.height) + ", but the first frame is " +
                     sizeText(width_, height_) + "; all frames must have the same size");
  }
  const std::vector<std::int32_t> tiles = changedTiles(frame);
  std::vector<Result<std::string>> encoded(tiles.size(), makeError(""));
  // A tile of exact input may be stored as its changed part, drawn over the tile as stored before.
  const FrameView previous = keptView();
  const FrameView* stored = started() && settings_.changeThreshold == 0 ? &previous : nullptr;
  pool_.forEach(tiles.size(), [&](std::size_t i) {
    encoded[i] = encodeTile(frame, tileRect(tiles[i], frame.width, frame.height), settings_, stored);
  });
  std::vector<TilePicture> pictures;
  pictures.reserve(tiles.size());
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (!encoded[i]) return makeError("tile " + std::to_string(tiles[i]) + ": " + encoded[i].error().what);
    pictures.push_back({tiles[i], std::move(*encoded[i])});
  }
  keep(frame, tiles);
  return pictures;
}

Result<TilePicture> FrameEncoder::encodeKeptTile(std::int32_t tileNumber) const {
  auto bytes = encodeTile(keptView(), tileRect(tileNumber, width_, height_), settings_);
  if (!bytes) return bytes.error();
  return TilePicture{tileNumber, std::move(*bytes)};
}

}  // namespace taliro::tools
