#pragma once
// Picture: our own 32-bit raster. Pixels are 0xAARRGGBB in row-major order, top row first; alpha 0xFF is
// opaque and 0 is transparent (icon masks, GIF transparency). Every size is checked against the caps
// below before anything is allocated.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/result.h"

namespace taliro::graphics {

using Pixel = std::uint32_t;

constexpr Pixel opaque(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return 0xFF000000u | (Pixel{red} << 16) | (Pixel{green} << 8) | Pixel{blue};
}
constexpr std::uint8_t alphaOf(Pixel p) {
  return static_cast<std::uint8_t>(p >> 24);
}
constexpr std::uint8_t redOf(Pixel p) {
  return static_cast<std::uint8_t>(p >> 16);
}
constexpr std::uint8_t greenOf(Pixel p) {
  return static_cast<std::uint8_t>(p >> 8);
}
constexpr std::uint8_t blueOf(Pixel p) {
  return static_cast<std::uint8_t>(p);
}

// Decoded pictures (tiles, icons) are bounded well below the panel: a tile of a 32627-pixel frame is
// about 3263 pixels wide, so 8192 x 8192 leaves room for any honest recorder.
inline constexpr std::int64_t maxDecodedPixels = 8192LL * 8192LL;
// No side of any picture exceeds the 16-bit signed range of the X protocol's coordinates.
inline constexpr std::int64_t maxSide = 32767;
// The draw panel's side limit, which is the geometry limit of every unit; its raster may be as large as
// that allows (32627 x 32627, about 4.3 GB): beyond what the machine can give, the allocation fails and
// the caller reports it.
inline constexpr std::int64_t maxPanelSide = 32627;
inline constexpr std::int64_t maxPanelPixels = maxPanelSide * maxPanelSide;

// The one size check of every decoder, made on the declared size before anything is allocated.
constexpr bool fitsPictureLimits(std::int64_t width, std::int64_t height,
                                 std::int64_t pixelCap = maxDecodedPixels) {
  return width >= 0 && height >= 0 && width <= maxSide && height <= maxSide && width * height <= pixelCap;
}

// What drawing a picture paints: its size, and whether it sets every pixel it covers (no transparency).
struct PictureShape {
  int width = 0;
  int height = 0;
  bool opaque = false;

  friend bool operator==(const PictureShape&, const PictureShape&) = default;
};

class Picture {
 public:
  Picture() = default;

  // A picture of the given size filled with one value; an error when a side is negative or above maxSide,
  // when the pixel count passes pixelCap, or when the memory cannot be had.
  static Result<Picture> create(std::int64_t width, std::int64_t height, Pixel fill = 0xFF000000u,
                                std::int64_t pixelCap = maxDecodedPixels);
  // The same without filling, for a decoder that writes every pixel itself (or drops the picture).
  static Result<Picture> createUnfilled(std::int64_t width, std::int64_t height);
  // Makes this picture width x height with pixels of no particular value and no transparency, keeping its
  // memory where that is large enough: a decoder's buffer, reused picture after picture. An error as
  // createUnfilled gives one leaves the picture empty.
  std::optional<Error> reshapeUnfilled(std::int64_t width, std::int64_t height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  std::int64_t pixelCount() const { return std::int64_t{width_} * height_; }
  PictureShape shape() const { return {width_, height_, !hasTransparency_}; }

  // False when every pixel is known to be opaque, so drawing may copy rows without looking at alpha.
  bool hasTransparency() const { return hasTransparency_; }
  void setHasTransparency(bool value) { hasTransparency_ = value; }

  Pixel* row(int y) { return pixels_.get() + std::int64_t{y} * width_; }
  const Pixel* row(int y) const { return pixels_.get() + std::int64_t{y} * width_; }
  Pixel& at(int x, int y) { return row(y)[x]; }
  Pixel at(int x, int y) const { return row(y)[x]; }
  std::span<Pixel> pixels() { return {pixels_.get(), static_cast<std::size_t>(pixelCount())}; }
  std::span<const Pixel> pixels() const { return {pixels_.get(), static_cast<std::size_t>(pixelCount())}; }

 private:
  static Result<Picture> allocate(std::int64_t width, std::int64_t height, std::int64_t pixelCap);

  int width_ = 0;
  int height_ = 0;
  bool hasTransparency_ = false;
  std::unique_ptr<Pixel[]> pixels_;
  std::int64_t capacity_ = 0;  // pixels that pixels_ holds room for
};

}  // namespace taliro::graphics
