#include "core/frame_steps.h"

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
constexpr std::uint32_t counterBackground = 0x00FF0000;  // blue
constexpr int captionX = 10, captionY = 10;
constexpr int counterX = 10, counterY = 45;

void writeText(const Canvas& canvas, ByteView gbkText, std::int64_t x, std::int64_t y) {
  const ByteView text = platform::textOf(gbkText);
  if (text.empty()) return;
  const TextStyle& style = canvas.style;
  graphics::drawText(canvas.picture, x, y, text, style.font, graphics::pixelFromColourRef(style.textColour),
                     graphics::backgroundFromColourRef(style.textBackground));
  // The text cell is at most about twice the character height tall; the rest of the row is cheap to send.
  const int characterHeight = style.font.characterHeight;
  const std::int64_t cellHeight =
      2 * std::int64_t{characterHeight < 0 ? -characterHeight : characterHeight} + 2;
  tellChanged(canvas, x, y, std::int64_t{canvas.picture.width()} - x, cellHeight);
}

std::optional<TextArea> areaOf(ByteView gbkText, std::int64_t x, std::int64_t y, const TextStyle& style) {
  const ByteView text = platform::textOf(gbkText);
  if (text.empty()) return std::nullopt;
  Result<graphics::TextExtent> extent = graphics::measureText(text, style.font);
  if (!extent) return std::nullopt;
  return TextArea{x, y, *extent, graphics::backgroundFromColourRef(style.textBackground).has_value()};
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
  if (canvas.changed) canvas.changed(x, y, width, height);
}

TileOrigin tilePlace(ByteView tileNumber, const FrameLook& look) {
  return tileOrigin(readNumber(tileNumber), tileSizeOf(look.frameWidth, look.frameHeight));
}

void drawTile(const Canvas& canvas, const graphics::Picture& tile, TileOrigin place) {
  graphics::drawPicture(canvas.picture, tile, place.x, place.y);
  tellChanged(canvas, place.x, place.y, tile.width(), tile.height());
}

void takeCaptionSettings(TextStyle& style) {
  setFontSize(style, captionPoints);
  style.textColour = captionColour;
}

void takeCounterSettings(TextStyle& style) {
  setFontSize(style, counterPoints);
  style.textBackground = counterBackground;
}

void writeCaption(const Canvas& canvas, const FrameLook& look) {
  takeCaptionSettings(canvas.style);
  writeText(canvas, look.caption, captionX, captionY);
}

void writeCounter(const Canvas& canvas, std::int32_t n, const FrameLook& look) {
  takeCounterSettings(canvas.style);
  writeText(canvas, counterText(n, look), counterX, counterY);
}

std::optional<TextArea> captionArea(const FrameLook& look, TextStyle before) {
  takeCaptionSettings(before);
  return areaOf(look.caption, captionX, captionY, before);
}

std::optional<TextArea> counterArea(std::int32_t n, const FrameLook& look, TextStyle before) {
  takeCounterSettings(before);
  return areaOf(counterText(n, look), counterX, counterY, before);
}

}  // namespace taliro::core
