#pragma once
// Writes GBK text onto a raster the way the draw panel writes it: the text cell's top-left corner at the
// given position, glyphs anti-aliased and blended over what is there, and, when a background is given, the
// cell painted first. Positions are 64-bit and clip safely; nothing outside the target is ever touched.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "graphics/font_request.h"
#include "graphics/font_source.h"
#include "graphics/picture.h"
#include "platform/result.h"

namespace taliro::graphics {

// The text cell: the sum of the advances by the font's ascent plus descent; and the box every glyph's
// pixels lie in, which may reach past the cell, from the cell's top-left corner (empty without glyphs).
struct TextExtent {
  std::int64_t width = 0;
  int ascent = 0;
  int descent = 0;
  std::int64_t inkLeft = 0;
  std::int64_t inkTop = 0;
  std::int64_t inkRight = 0;
  std::int64_t inkBottom = 0;
  int height() const { return ascent + descent; }
};

class TextRasterizer {
 public:
  // Starts the system's font machinery; an error when it is unusable.
  static Result<TextRasterizer> create();

  // The cell of the text up to its first zero byte.
  Result<TextExtent> measure(std::string_view gbkText, const PanelFont& font);

  // False when no font could be had for the request; then nothing is drawn.
  bool draw(Picture& target, std::int64_t x, std::int64_t y, std::string_view gbkText, const PanelFont& font,
            Pixel textColour, std::optional<Pixel> background);

 private:
  explicit TextRasterizer(std::unique_ptr<FontSource> fonts) : fonts_(std::move(fonts)) {}
  Result<SizedFace*> faceFor(const PanelFont& font);

  std::unique_ptr<FontSource> fonts_;
};

// The panel's entry point: draws with this thread's own rasteriser (font handles are not shared between
// threads), started at first use. Without a usable font nothing is drawn.
void drawText(Picture& target, std::int64_t x, std::int64_t y, std::string_view gbkText,
              const PanelFont& font, Pixel textColour, std::optional<Pixel> background);
// The extent drawText gives the text, with the same rasteriser; an error where drawText draws nothing.
Result<TextExtent> measureText(std::string_view gbkText, const PanelFont& font);

}  // namespace taliro::graphics
