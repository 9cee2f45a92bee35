#include "graphics/dib_rle.h"

#include <algorithm>

namespace taliro::graphics {
namespace {

constexpr std::uint8_t escapeEndOfLine = 0;
constexpr std::uint8_t escapeEndOfBitmap = 1;
constexpr std::uint8_t escapeDelta = 2;

// Runs are followed over the whole picture; only the pixels that fall in the clipped picture's part are
// written.
class RleCanvas {
 public:
  RleCanvas(ClippedPicture& picture, int bits, const Palette& palette)
      : picture_(picture),
        width_(picture.shape.width),
        height_(picture.shape.height),
        bits_(bits),
        palette_(palette) {}

  bool done() const { return line_ >= height_; }
  void endLine() {
    x_ = 0;
    ++line_;
  }
  bool move(std::uint8_t dx, std::uint8_t dy) {
    if (dx > width_ - x_ || dy > height_ - line_) return false;
    x_ += dx;
    line_ += dy;
    return true;
  }
  // Encoded run: one byte repeated; RLE4 alternates its two nibbles.
  void run(std::uint8_t count, std::uint8_t value) {
    put(count, [&](int i) { return bits_ == 8 ? value : nibble(value, i); });
  }
  // Absolute run: count literal pixels from bytes.
  void literal(std::uint8_t count, std::span<const std::uint8_t> bytes) {
    put(count, [&](int i) { return bits_ == 8 ? bytes[i] : nibble(bytes[i / 2], i); });
  }

 private:
  static std::uint8_t nibble(std::uint8_t value, int i) {
    return static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 0x0F);
  }
  // Writers pad rows to whole bytes or words and encode the padding too, so runs are clipped at the row
  // end rather than refused; pixels past the last row are dropped the same way.
  template <class IndexAt>
  void put(int count, IndexAt indexAt) {
    if (done()) return;
    const int visible = std::min(count, width_ - x_);
    const int row = height_ - 1 - line_;
    const WindowPart part{picture_.x, picture_.y, picture_.part.width(), picture_.part.height()};
    if (part.holdsRow(row)) {
      const int first = std::max(x_, part.x), last = std::min(x_ + visible, part.x + part.width);
      for (int x = first; x < last; ++x) picture_.at(x, row) = palette_[indexAt(x - x_)];
    }
    x_ += visible;
  }

  ClippedPicture& picture_;
  int width_;
  int height_;
  int bits_;
  const Palette& palette_;
  int x_ = 0;
  int line_ = 0;
};

// Absolute runs are padded to an even number of bytes.
std::size_t literalBytes(std::uint8_t count, int bits) {
  const std::size_t bytes = bits == 8 ? count : (count + 1u) / 2u;
  return (bytes + 1u) & ~std::size_t{1};
}

bool decodeEscape(ByteReader& reader, RleCanvas& canvas, std::uint8_t code, int bits, bool& finished) {
  switch (code) {
    case escapeEndOfLine:
      canvas.endLine();
      return true;
    case escapeEndOfBitmap:
      finished = true;
      return true;
    case escapeDelta: {
      std::uint8_t dx = 0, dy = 0;
      return reader.readU8(dx) && reader.readU8(dy) && canvas.move(dx, dy);
    }
    default: {
      std::span<const std::uint8_t> bytes;
      if (!reader.take(literalBytes(code, bits), bytes)) return false;
      canvas.literal(code, bytes);
      return true;
    }
  }
}

}  // namespace

Result<ClippedPicture> decodeRle(ByteReader& reader, std::int64_t width, std::int64_t height,
                                 int bitsPerPixel, const Palette& palette, const PictureWindow& window) {
  Result<ClippedPicture> created = ClippedPicture::create(width, height, window, opaque(0, 0, 0));
  if (!created) return created;
  RleCanvas canvas(created.value(), bitsPerPixel, palette);
  bool finished = false;
  while (!finished) {
    std::uint8_t count = 0, value = 0;
    if (!reader.readU8(count) || !reader.readU8(value)) {
      // Some writers stop after the last line without an end-of-bitmap code.
      if (canvas.done()) break;
      return makeError("run-length data truncated");
    }
    if (count > 0) {
      canvas.run(count, value);
    } else if (!decodeEscape(reader, canvas, value, bitsPerPixel, finished)) {
      return makeError("run-length data truncated or moves outside the bitmap");
    }
  }
  return created;
}

}  // namespace taliro::graphics
