#include "core/frame_compositor.h"

#include <string>

#include "assets/pointer_mark.h"
#include "core/number_reading.h"
#include "core/tile_grid.h"
#include "graphics/picture_format.h"
#include "graphics/text_rasterizer.h"
#include "platform/gbk.h"

namespace taliro::core {
namespace {

constexpr double captionPoints = 25;
constexpr double counterPoints = 10;
constexpr std::uint32_t captionColour = 0x000000FF;      // red, as a Windows colour value
constexpr std::uint32_t counterBackground = 0x00FF0000;  // blue
constexpr int captionX = 10, captionY = 10;
constexpr int counterX = 10, counterY = 45;
constexpr int pointerMarkSize = 30;

void tell(const Canvas& canvas, std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
  if (canvas.changed) canvas.changed(x, y, width, height);
}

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
  tell(canvas, x, y, std::int64_t{canvas.picture.width()} - x, cellHeight);
}

void setFontSize(TextStyle& style, double points) {
  style.font.characterHeight = graphics::characterHeightForPoints(points, style.dotsPerInch);
}

void writeCaptionAndCounter(const Canvas& canvas, std::int32_t n, const FrameLook& look) {
  setFontSize(canvas.style, captionPoints);
  canvas.style.textColour = captionColour;
  writeText(canvas, look.caption, captionX, captionY);
  setFontSize(canvas.style, counterPoints);
  canvas.style.textBackground = counterBackground;
  writeText(canvas, std::to_string(n) + "/" + std::to_string(look.frameCount), counterX, counterY);
}

}  // namespace

FrameCompositor::FrameCompositor() {
  auto decoded = graphics::decodePicture(assets::pointerMarkIco());
  if (decoded) pointerMark_ = std::move(*decoded);
}

std::optional<Failure> FrameCompositor::compose(const FrameEntries& entries, std::int32_t n,
                                                const FrameLook& look, Canvas canvas,
                                                graphics::ParallelDecoder& tileDecoder) {
  Checked<Frame> frame = readFrame(entries, n);
  if (!frame) return frame.error();
  compose(*frame, look, canvas, tileDecoder);
  return std::nullopt;
}

void FrameCompositor::compose(const Frame& frame, const FrameLook& look, Canvas canvas,
                              graphics::ParallelDecoder& tileDecoder) {
  if (composed_) {
    graphics::restoreArea(canvas.picture, underPointer_);
    tell(canvas, underPointer_.x, underPointer_.y, underPointer_.pixels.width(),
         underPointer_.pixels.height());
  }
  if (frame.tiles.size() == frame.tileNumbers.size()) {
    const TileSize tileSize = tileSizeOf(look.frameWidth, look.frameHeight);
    // Tiles are decoded on worker threads but drawn here in their order, so a later tile still covers an
    // earlier one. A tile that does not decode draws nothing.
    tileDecoder.decodeInOrder(frame.tiles, [&](std::size_t index, const Result<graphics::Picture>& picture) {
      if (!picture) return;
      const TileOrigin origin = tileOrigin(readNumber(frame.tileNumbers[index]), tileSize);
      graphics::drawPicture(canvas.picture, *picture, origin.x, origin.y);
      tell(canvas, origin.x, origin.y, picture->width(), picture->height());
    });
    writeCaptionAndCounter(canvas, frame.number, look);
  }
  // The pointer mark is not part of the frame: what it covers is kept and put back first next time.
  const PointerPosition pointer = frame.pointer;
  underPointer_ = graphics::saveArea(canvas.picture, pointer.x, pointer.y, pointerMarkSize, pointerMarkSize);
  composed_ = true;
  graphics::drawPictureScaled(canvas.picture, pointerMark_, pointer.x, pointer.y, pointerMarkSize,
                              pointerMarkSize);
  tell(canvas, pointer.x, pointer.y, pointerMarkSize, pointerMarkSize);
}

Result<FrameCanvas> FrameCanvas::create(std::int64_t width, std::int64_t height, const TextStyle& initial,
                                        graphics::Pixel background) {
  auto picture = graphics::Picture::create(width, height, background, graphics::maxPanelPixels);
  if (!picture) return picture.error();
  FrameCanvas canvas;
  canvas.picture_ = std::move(*picture);
  canvas.style_ = initial;
  return canvas;
}

}  // namespace taliro::core
