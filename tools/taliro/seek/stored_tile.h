#pragma once
// One tile picture of a frame as the seek index keeps it, in twelve bytes: its tile number, where its bytes
// end in the frame's picture entry (they start four bytes after the previous tile's end, the first at 0),
// and the shape it decodes to, or that it draws nothing.
#include <cstdint>
#include <optional>

#include "graphics/picture.h"

namespace taliro::tools::seek {

class StoredTile {
 public:
  StoredTile() = default;
  StoredTile(std::int32_t tileNumber, std::uint32_t end, std::optional<graphics::PictureShape> shape)
      : tileNumber_(tileNumber), end_(end) {
    setShape(shape);
  }

  std::int32_t tileNumber() const { return tileNumber_; }
  std::uint32_t end() const { return end_; }
  // nullopt for a picture that does not decode.
  std::optional<graphics::PictureShape> shape() const {
    if (height_ & drawsNothingBit) return std::nullopt;
    return graphics::PictureShape{width_ & sideMask, height_ & sideMask, (width_ & opaqueBit) != 0};
  }
  void setShape(std::optional<graphics::PictureShape> shape) {
    if (!shape) {
      width_ = 0;
      height_ = drawsNothingBit;
      return;
    }
    width_ = static_cast<std::uint16_t>((shape->width & sideMask) | (shape->opaque ? opaqueBit : 0));
    height_ = static_cast<std::uint16_t>(shape->height & sideMask);
  }

 private:
  // Decoded sides are at most graphics::maxSide, 15 bits; the sixteenth holds a flag.
  static constexpr std::uint16_t sideMask = 0x7FFF;
  static constexpr std::uint16_t opaqueBit = 0x8000;
  static constexpr std::uint16_t drawsNothingBit = 0x8000;
  static_assert(graphics::maxSide <= sideMask);

  std::int32_t tileNumber_ = 0;
  std::uint32_t end_ = 0;
  std::uint16_t width_ = 0;
  std::uint16_t height_ = drawsNothingBit;
};
static_assert(sizeof(StoredTile) == 12);

}  // namespace taliro::tools::seek
