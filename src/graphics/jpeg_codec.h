#pragma once
// JPEG data in memory to our raster, and rows of pixels to JPEG data: the player decodes tiles, the
// tools decode frame files and encode tiles.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "graphics/picture.h"
#include "platform/result.h"

namespace taliro::graphics {

// What a decode makes of data that libjpeg only warns about.
enum class JpegWarnings {
  // Missing data fails; stray bytes between markers are harmless. The policy for tiles.
  failOnMissingData,
  // Any warning fails: a file that is in any way damaged is refused rather than used.
  failOnAny,
};

Result<Picture> decodeJpeg(std::span<const std::uint8_t> data);
Result<Picture> decodeJpeg(std::span<const std::uint8_t> data, JpegWarnings warnings);
// The shape decodeJpeg gives, read from the header alone: data that is broken further on still fails to
// decode.
Result<PictureShape> probeJpeg(std::span<const std::uint8_t> data);

inline constexpr int minJpegQuality = 1;
inline constexpr int maxJpegQuality = 100;

// How one pixel of the rows to encode is laid out in memory.
enum class PixelLayout {
  rgb24,      // red, green, blue bytes
  picture32,  // a Pixel word of our raster (blue, green, red, alpha bytes); alpha is ignored
};

// A rectangle of pixels to encode: width * height pixels, rows strideBytes apart from firstRow on.
struct PixelRows {
  const std::uint8_t* firstRow = nullptr;
  std::size_t strideBytes = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  PixelLayout layout = PixelLayout::rgb24;
};

// The rows of a rectangle of a picture; the caller keeps the rectangle inside the picture.
PixelRows rowsOf(const Picture& picture, int x, int y, int width, int height);

// A baseline JFIF file of the rows; quality runs from minJpegQuality to maxJpegQuality.
Result<std::string> encodeJpeg(const PixelRows& rows, int quality);

}  // namespace taliro::graphics
