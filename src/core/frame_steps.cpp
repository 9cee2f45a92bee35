/*
 * Draws tile pictures, the caption and the frame counter onto a canvas and reports each painted
 * rectangle through the canvas' callback. The text steps share the canvas' TextStyle: each changes
 * only its own settings and then writes with whatever the rest happen to be, so the order of the
 * steps shows in the result. The two area functions apply the same settings and measurement to a
 * copy of a style, so they match the real step only when given the style in force just before it.
 */
#include "core/frame_steps.h"

#include <algorithm>
#include <string>

#include "core/number_reading.h"
#include "graphics/colour.h"
#include "graphics/drawing.h"
#include "platform/gbk.h"

namespace taliro::core {
namespace {

constexpr double captionPoints = 25;
constexpr double counterPoints = 10;
constexpr std::uint32_t captionColour = 0x000000FF;      // red, as a Windows colour value
// Blue sits in bits 16 to 23 of a Windows colour value, where an RGB reading would see red.
constexpr std::uint32_t counterBackground = 0x00FF0000;  // blue
constexpr int captionX = 10, captionY = 10;
constexpr int counterX = 10, counterY = 45;

// Gives nullopt when no text is left after textOf or when measuring fails; writeText relies on
// this to neither draw nor report.
std::optional<TextArea> areaOf(ByteView gbkText, std::int64_t x, std::int64_t y, const TextStyle& style) {
  const ByteView text = platform::textOf(gbkText);
  if (text.empty()) return std::nullopt;
  Result<graphics::TextExtent> extent = graphics::measureText(text, style.font);
  if (!extent) return std::nullopt;
  return TextArea{x, y, *extent, graphics::backgroundFromColourRef(style.textBackground).has_value()};
}

// What writing the text changes: its cell where it is painted, and its glyphs' box.
void tellTextChanged(const Canvas& canvas, const TextArea& area) {
  const graphics::TextExtent& extent = area.extent;
  std::int64_t left = area.x + extent.inkLeft, top = area.y + extent.inkTop;
  std::int64_t right = area.x + extent.inkRight, bottom = area.y + extent.inkBottom;
  if (area.paintsCell) {
    // Blank text can have an empty glyph box, whose edges must not stretch the cell. With ink, the
    // two are united: x = 10, width 50 and ink from -2 to 53 give left 8 and right 63, so 55
    // pixels are reported.
    const bool inked = extent.inkRight > extent.inkLeft;
    left = inked ? std::min(left, area.x) : area.x;
    top = inked ? std::min(top, area.y) : area.y;
    right = inked ? std::max(right, area.x + extent.width) : area.x + extent.width;
    bottom = inked ? std::max(bottom, area.y + extent.height()) : area.y + extent.height();
  }
  tellChanged(canvas, left, top, right - left, bottom - top);
}

void writeText(const Canvas& canvas, ByteView gbkText, std::int64_t x, std::int64_t y) {
  const std::optional<TextArea> area = areaOf(gbkText, x, y, canvas.style);
  if (!area) return;
  const TextStyle& style = canvas.style;
  graphics::drawText(canvas.picture, x, y, platform::textOf(gbkText), style.font,
                     graphics::pixelFromColourRef(style.textColour),
                     graphics::backgroundFromColourRef(style.textBackground));
  tellTextChanged(canvas, *area);
}

void setFontSize(TextStyle& style, double points) {
  style.font.characterHeight = graphics::characterHeightForPoints(points, style.dotsPerInch);
}

std::string counterText(std::int32_t n, const FrameLook& look) {
  return std::to_string(n) + "/" + std::to_string(look.frameCount);
}

}  // namespace

void tellChanged(const Canvas& canvas, std::int64_t x, std::int64_t y, std::int64_t width,
                 std::int64_t height) {
  // Calling an empty std::function throws, so a canvas without a listener is tested for here, once
  // for all the steps.
  if (canvas.changed) canvas.changed(x, y, width, height);
}

TileOrigin tilePlace(ByteView tileNumber, const FrameLook& look) {
  return tileOrigin(readNumber(tileNumber), tileSizeOf(look.frameWidth, look.frameHeight));
}

graphics::PictureWindow tileWindow(const Canvas& canvas, TileOrigin place) {
  return graphics::windowOnTarget(canvas.picture.width(), canvas.picture.height(), place.x, place.y);
}

// The reported area is tile.shape's size at the place; it is not cut to the canvas here.
void drawTile(const Canvas& canvas, const graphics::ClippedPicture& tile, TileOrigin place) {
  graphics::drawClipped(canvas.picture, tile, place.x, place.y);
  tellChanged(canvas, place.x, place.y, tile.shape.width, tile.shape.height);
}

// Leaves textBackground alone, so a caption is painted on whatever background the counter of the
// frame before set.
void takeCaptionSettings(TextStyle& style) {
  setFontSize(style, captionPoints);
  style.textColour = captionColour;
}

void takeCounterSettings(TextStyle& style) {
  setFontSize(style, counterPoints);
  style.textBackground = counterBackground;
}

void writeCaption(const Canvas& canvas, const FrameLook& look) {
  // The settings are taken even when the caption turns out empty, because the counter written next
  // inherits this colour.
  takeCaptionSettings(canvas.style);
  writeText(canvas, look.caption, captionX, captionY);
}

void writeCounter(const Canvas& canvas, std::int32_t n, const FrameLook& look) {
  takeCounterSettings(canvas.style);
  // The temporary string lives until the call returns, which is long enough because writeText
  // keeps no view of it. Frame 3 of 120 reads "3/120".
  writeText(canvas, counterText(n, look), counterX, counterY);
}

// The style comes by value, so the settings taken here never reach the caller's canvas.
std::optional<TextArea> captionArea(const FrameLook& look, TextStyle before) {
  takeCaptionSettings(before);
  return areaOf(look.caption, captionX, captionY, before);
}

std::optional<TextArea> counterArea(std::int32_t n, const FrameLook& look, TextStyle before) {
  takeCounterSettings(before);
  return areaOf(counterText(n, look), counterX, counterY, before);
}

}  // namespace taliro::core
