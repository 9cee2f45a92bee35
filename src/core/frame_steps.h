#pragma once
// The steps a frame is composed of: tile pictures drawn at their places on the grid, then the caption and
// the counter, each written in the text settings the steps before left. FrameCompositor composes a whole
// frame from them; a front end that composes a frame from only the steps that still show in it calls them
// one by one, and asks where a text step draws.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/parsed_recording.h"
#include "core/tile_grid.h"
#include "graphics/colour.h"
#include "graphics/font_request.h"
#include "graphics/picture.h"
#include "graphics/picture_window.h"
#include "graphics/text_rasterizer.h"

namespace taliro::core {

// The text settings composition changes and never restores: they carry over from frame to frame (the
// counter is written in the caption's colour, the caption from the second frame on on the counter's
// background).
struct TextStyle {
  std::uint32_t textColour = 0;                                   // 0x00BBGGRR
  std::uint32_t textBackground = graphics::transparentColourRef;  // 0xFF000000: none
  graphics::PanelFont font;
  int dotsPerInch = graphics::fallbackDotsPerInch;  // turns the points of a font size into pixels
};

// Told of every area drawn, so that a panel sends only that to the screen.
using AreaChanged =
    std::function<void(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height)>;

struct Canvas {
  graphics::Picture& picture;
  TextStyle& style;
  AreaChanged changed;  // may be empty
};

// What composition takes from the header and the frame list besides the frame itself.
struct FrameLook {
  std::int32_t frameWidth = 0;
  std::int32_t frameHeight = 0;
  std::int32_t frameCount = 0;
  ByteView caption;
};

void tellChanged(const Canvas& canvas, std::int64_t x, std::int64_t y, std::int64_t width,
                 std::int64_t height);

// Where the tile picture with this tile number (still text) goes.
TileOrigin tilePlace(ByteView tileNumber, const FrameLook& look);
// The part of a tile picture at this place that can show on the canvas: all a decode needs to give.
graphics::PictureWindow tileWindow(const Canvas& canvas, TileOrigin place);
// Draws a decoded tile picture (its window's part) at its place, at its own size.
void drawTile(const Canvas& canvas, const graphics::ClippedPicture& tile, TileOrigin place);

// Write the caption, and the counter n/frameCount, in the canvas' settings after taking their own.
void writeCaption(const Canvas& canvas, const FrameLook& look);
void writeCounter(const Canvas& canvas, std::int32_t n, const FrameLook& look);
// The settings writing them takes (font size, colour, background), without writing anything.
void takeCaptionSettings(TextStyle& style);
void takeCounterSettings(TextStyle& style);

// Where writing a text draws: the cell (painted whole when the settings have a background) and the box of
// the glyphs, from the text's position.
struct TextArea {
  std::int64_t x = 0;
  std::int64_t y = 0;
  graphics::TextExtent extent;
  bool paintsCell = false;
};
// For a caption or counter written after these settings; nullopt where nothing is drawn.
std::optional<TextArea> captionArea(const FrameLook& look, TextStyle before);
std::optional<TextArea> counterArea(std::int32_t n, const FrameLook& look, TextStyle before);

}  // namespace taliro::core
