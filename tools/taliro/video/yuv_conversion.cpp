/*
 * Converts RGB pictures to planar YUV with integer arithmetic, one area at a time.
 * convertToYuv420() widens the area with evenArea(), so that no 2x2 colour block is converted in
 * part, and picks the instance of convertRows() for the source's layout. That writes luma at full
 * size, then both chroma planes at half size. Samples outside the widened area keep what the
 * target held before.
 */
#include "taliro/video/yuv_conversion.h"

#include <algorithm>
#include <cstdint>

namespace taliro::tools::video {
namespace {

// BT.709 in limited range, 16 fractional bits: Y' = 16 + 219 (0.2126 R + 0.7152 G + 0.0722 B) / 255,
// Cb and Cr = 128 + 224 (B - Y) / 1.8556 / 255 and 128 + 224 (R - Y) / 1.5748 / 255.
constexpr int fraction = 16;
// The weights sum to 56284, so white gives 16 + 56284 * 255 / 65536 = 235 and black gives 16, the
// ends of the limited range.
constexpr int yRed = 11966, yGreen = 40254, yBlue = 4064;
// The weights of Cb sum to zero, and so do those of Cr: every grey comes out as exactly 128.
constexpr int cbRed = -6596, cbGreen = -22189, cbBlue = 28785;
constexpr int crRed = 28785, crGreen = -26145, crBlue = -2640;

struct Channels {
  int step, red, green, blue;  // bytes per pixel and where each colour lies
};

// The 32-bit layout has blue first and red third; its fourth byte is not read.
constexpr Channels channelsOf(graphics::PixelLayout layout) {
  return layout == graphics::PixelLayout::rgb24 ? Channels{3, 0, 1, 2} : Channels{4, 2, 1, 0};
}

std::uint8_t clamped(int value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// The layout is a template parameter, so the step and the colour offsets are constants inside the
// loops. The area must start at even coordinates, or the chroma loops would pair the wrong rows
// and columns.
template <Channels c>
void convertRows(const graphics::PixelRows& source, AVFrame& target, PixelRect area) {
  for (std::int32_t y = area.y; y < area.y + area.height; ++y) {
    const std::uint8_t* in = source.firstRow + static_cast<std::size_t>(y) * source.strideBytes;
    std::uint8_t* luma = target.data[0] + static_cast<std::ptrdiff_t>(y) * target.linesize[0];
    for (std::int32_t x = area.x; x < area.x + area.width; ++x) {
      const std::uint8_t* p = in + static_cast<std::size_t>(x) * c.step;
      // Adds the base of 16 and half a unit for rounding. The result stays within 16 to 235, so it
      // needs no clamping.
      luma[x] = static_cast<std::uint8_t>((yRed * p[c.red] + yGreen * p[c.green] + yBlue * p[c.blue] +
                                           (16 << fraction) + (1 << (fraction - 1))) >>
                                          fraction);
    }
  }
  // Each chroma sample from the sum of its 2x2 block, two bits more to shift; a lone last row or column
  // (odd picture sides) counts twice.
  for (std::int32_t y = area.y; y < area.y + area.height; y += 2) {
    const std::uint8_t* top = source.firstRow + static_cast<std::size_t>(y) * source.strideBytes;
    // The last row of a picture of odd height has no row below it, so it stands in for its own
    // partner rather than reading past the picture.
    const std::uint8_t* bottom = y + 1 < source.height ? top + source.strideBytes : top;
    std::uint8_t* cb = target.data[1] + static_cast<std::ptrdiff_t>(y / 2) * target.linesize[1];
    std::uint8_t* cr = target.data[2] + static_cast<std::ptrdiff_t>(y / 2) * target.linesize[2];
    for (std::int32_t x = area.x; x < area.x + area.width; x += 2) {
      const std::size_t left = static_cast<std::size_t>(x) * c.step;
      const std::size_t right = x + 1 < source.width ? left + c.step : left;
      const int red = top[left + c.red] + top[right + c.red] + bottom[left + c.red] + bottom[right + c.red];
      const int green =
          top[left + c.green] + top[right + c.green] + bottom[left + c.green] + bottom[right + c.green];
      const int blue =
          top[left + c.blue] + top[right + c.blue] + bottom[left + c.blue] + bottom[right + c.blue];
      constexpr int shift = fraction + 2;
      // The offset of 128 and the rounding half, scaled for a sum of four pixels. Full blue gives
      // (28785 * 1020 + offset) >> 18 = 240.
      constexpr int offset = (128 << shift) + (1 << (shift - 1));
      cb[x / 2] = clamped((cbRed * red + cbGreen * green + cbBlue * blue + offset) >> shift);
      cr[x / 2] = clamped((crRed * red + crGreen * green + crBlue * blue + offset) >> shift);
    }
  }
}

}  // namespace

// Rounds the start down and the end up to even numbers. An area with x 3 and width 4 covers
// columns 3 to 6 and becomes [2, 8).
PixelRect evenArea(PixelRect area, std::int32_t width, std::int32_t height) {
  const std::int32_t left = std::max(0, area.x) & ~1;
  const std::int32_t top = std::max(0, area.y) & ~1;
  const std::int32_t right = std::min(width, area.x + area.width + 1) & ~1;
  const std::int32_t bottom = std::min(height, area.y + area.height + 1) & ~1;
  // A picture side of odd length keeps its last column or row.
  const std::int32_t fullRight = std::min(width, area.x + area.width) > right ? width : right;
  // In a picture 7 high, rows 5 and 6 first give a bottom of 6, which would lose row 6; the area
  // reaches past that, so the bottom becomes 7.
  const std::int32_t fullBottom = std::min(height, area.y + area.height) > bottom ? height : bottom;
  // An area wholly outside the picture ends up with a side of zero, on which convertToYuv420()
  // returns early.
  return {left, top, std::max(0, fullRight - left), std::max(0, fullBottom - top)};
}

void convertToYuv420(const graphics::PixelRows& source, AVFrame& target, PixelRect area) {
  const PixelRect even = evenArea(area, source.width, source.height);
  if (even.width <= 0 || even.height <= 0) return;
  if (source.layout == graphics::PixelLayout::rgb24) {
    convertRows<channelsOf(graphics::PixelLayout::rgb24)>(source, target, even);
  } else {
    convertRows<channelsOf(graphics::PixelLayout::picture32)>(source, target, even);
  }
}

}  // namespace taliro::tools::video
