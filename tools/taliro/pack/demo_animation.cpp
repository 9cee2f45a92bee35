/*
 * Draws the demo's frames and gives the pointer position for each. Every frame is painted from
 * scratch out of its index alone, so frames can be made in any order and come out the same each
 * time. The desktop is painted first and the moving shapes over it; between frames only the areas
 * of the shapes differ, which suits a recording that stores changed tiles only.
 */
#include "taliro/pack/demo_animation.h"

#include <algorithm>
#include <cmath>

namespace taliro::tools {
namespace {

struct Colour {
  unsigned char r, g, b;
};

constexpr Colour titleBarColour{40, 70, 130};
constexpr Colour squareColour{210, 50, 40};
constexpr Colour ballColour{40, 110, 220};
constexpr Colour barColour{60, 170, 80};
constexpr Colour barTroughColour{200, 205, 210};
constexpr std::int32_t titleBarHeight = 40;
constexpr std::int32_t squareSide = 70;
constexpr std::int32_t ballRadius = 36;
constexpr std::int32_t barLeft = 50, barTop = 545, barWidth = 700, barHeight = 18;

void put(RgbImage& image, std::int32_t x, std::int32_t y, Colour colour) {
  // Clips here for all shapes, so callers may draw over the edges.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  unsigned char* pixel = image.row(y) + static_cast<std::size_t>(x) * RgbImage::channels;
  pixel[0] = colour.r;
  pixel[1] = colour.g;
  pixel[2] = colour.b;
}

void fillRect(RgbImage& image, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
              Colour colour) {
  for (std::int32_t y = top; y < top + height; ++y) {
    for (std::int32_t x = left; x < left + width; ++x) put(image, x, y, colour);
  }
}

void fillCircle(RgbImage& image, std::int32_t centreX, std::int32_t centreY, std::int32_t radius,
                Colour colour) {
  for (std::int32_t y = -radius; y <= radius; ++y) {
    for (std::int32_t x = -radius; x <= radius; ++x) {
      // Compares squares, which needs no root; the rim itself is included.
      if (x * x + y * y <= radius * radius) put(image, centreX + x, centreY + y, colour);
    }
  }
}

// A soft vertical gradient with a title bar: the part of the screen that never changes.
void drawDesktop(RgbImage& image) {
  for (std::int32_t y = 0; y < image.height; ++y) {
    // y stays below the height, so the shade runs from 235 down to no less than 186 and fits a
    // byte.
    const auto shade = static_cast<unsigned char>(235 - y * 50 / image.height);
    for (std::int32_t x = 0; x < image.width; ++x) put(image, x, y, {shade, shade, 245});
  }
  fillRect(image, 0, 0, image.width, titleBarHeight, titleBarColour);
}

void drawMovingShapes(RgbImage& image, int index) {
  fillRect(image, 40 + index * 12, 130, squareSide, squareSide, squareColour);
  // Between 0 and 1, so the ball's centre moves between y 460 and 260; at index 0 it is at 460.
  const double bounce = std::abs(std::sin(index * 0.2));
  fillCircle(image, 600, 460 - static_cast<std::int32_t>(bounce * 200), ballRadius, ballColour);
  fillRect(image, barLeft, barTop, barWidth, barHeight, barTroughColour);
  // Multiplied before dividing, or the integer quotient would be 0 until the last frame, where the
  // bar fills all 700 pixels.
  fillRect(image, barLeft, barTop, barWidth * (index + 1) / demoFrameCount, barHeight, barColour);
}

}  // namespace

RgbImage demoFrame(int index) {
  index = std::clamp(index, 0, demoFrameCount - 1);
  RgbImage image;
  image.width = demoWidth;
  image.height = demoHeight;
  image.pixels.resize(static_cast<std::size_t>(demoWidth) * demoHeight * RgbImage::channels);
  drawDesktop(image);
  drawMovingShapes(image, index);
  return image;
}

core::PointerPosition demoPointer(int index) {
  // The same clamp as in demoFrame(), so picture and pointer agree for any index. Index 5 gives x
  // 175 and y 420.
  index = std::clamp(index, 0, demoFrameCount - 1);
  return {120 + index * 11, 330 + static_cast<std::int32_t>(std::lround(90 * std::sin(index * 0.3)))};
}

}  // namespace taliro::tools
