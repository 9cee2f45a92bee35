#include "graphics/text_rasterizer.h"

#include <algorithm>
#include <string>

#include "graphics/drawing.h"
#include "graphics/text_utf8.h"
#include "platform/gbk.h"

namespace taliro::graphics {
namespace {

// Glyph ink may reach past the text cell (overhangs, accents); text whose cell lies further than this
// outside the target cannot show and is skipped without being laid out.
constexpr std::int64_t inkMargin = 2 * std::int64_t{maxCharacterHeight};
// No text held in memory is long enough for its pen to travel this far, so a start further left can
// never reach the target; keeping positions within it also keeps all the arithmetic below in range.
constexpr std::int64_t farthestStart = std::int64_t{1} << 48;

int boundedCharacterHeight(int characterHeight) {
  if (characterHeight == 0) return defaultCharacterHeight;
  return std::clamp(characterHeight, -maxCharacterHeight, maxCharacterHeight);
}

// The characters the font renderer is given: the text up to its first zero byte, as Unicode.
std::u32string charactersOf(std::string_view gbkText) {
  const std::size_t end = gbkText.find('\0');
  if (end != std::string_view::npos) gbkText = gbkText.substr(0, end);
  if (gbkText.empty()) return {};
  return decodeUtf8(platform::gbkToUtf8(gbkText));
}

std::uint8_t mixChannel(unsigned over, unsigned under, unsigned coverage) {
  return static_cast<std::uint8_t>((over * coverage + under * (255 - coverage) + 127) / 255);
}

void blend(Pixel& target, Pixel colour, unsigned coverage) {
  if (coverage == 255) {
    target = colour | 0xFF000000u;
    return;
  }
  const unsigned alpha = alphaOf(target) + (255u - alphaOf(target)) * coverage / 255u;
  target = (Pixel{alpha} << 24) | (Pixel{mixChannel(redOf(colour), redOf(target), coverage)} << 16) |
           (Pixel{mixChannel(greenOf(colour), greenOf(target), coverage)} << 8) |
           Pixel{mixChannel(blueOf(colour), blueOf(target), coverage)};
}

// Blends one glyph whose bitmap's top-left corner lands at (left, top), clipped to the target.
void blendGlyph(Picture& target, const GlyphBitmap& glyph, std::int64_t left, std::int64_t top,
                Pixel colour) {
  const std::int64_t firstColumn = std::max<std::int64_t>(0, -left);
  const std::int64_t endColumn = std::min<std::int64_t>(glyph.width, target.width() - left);
  const std::int64_t firstRow = std::max<std::int64_t>(0, -top);
  const std::int64_t endRow = std::min<std::int64_t>(glyph.height, target.height() - top);
  for (std::int64_t row = firstRow; row < endRow; ++row) {
    const std::uint8_t* coverage = glyph.coverage.data() + row * glyph.width;
    Pixel* pixels = target.row(static_cast<int>(top + row)) + left;
    for (std::int64_t column = firstColumn; column < endColumn; ++column) {
      if (coverage[column] != 0) blend(pixels[column], colour, coverage[column]);
    }
  }
}

bool cellCannotShow(const Picture& target, std::int64_t x, std::int64_t y, int cellHeight) {
  return x > target.width() + inkMargin || x < -farthestStart || y > target.height() + inkMargin ||
         y < -(std::int64_t{cellHeight} + inkMargin);
}

// The advance of the characters as far as any of them can show: laying out stops once the pen has
// passed the right edge of the target.
std::int64_t visibleAdvance(SizedFace& face, const std::u32string& characters, std::int64_t x,
                            std::int64_t rightEdge) {
  std::int64_t pen = x;
  for (const char32_t character : characters) {
    if (pen > rightEdge + inkMargin) break;
    pen += face.glyph(character).advance;
  }
  return pen - x;
}

}  // namespace

Result<TextRasterizer> TextRasterizer::create() {
  Result<std::unique_ptr<FontSource>> fonts = FontSource::create();
  if (!fonts) return fonts.error();
  return TextRasterizer(std::move(fonts).value());
}

Result<SizedFace*> TextRasterizer::faceFor(const PanelFont& font) {
  PanelFont bounded = font;
  bounded.characterHeight = boundedCharacterHeight(font.characterHeight);
  return fonts_->face(bounded);
}

Result<TextExtent> TextRasterizer::measure(std::string_view gbkText, const PanelFont& font) {
  Result<SizedFace*> face = faceFor(font);
  if (!face) return face.error();
  SizedFace& sized = *face.value();
  TextExtent extent{0, sized.ascent(), sized.descent()};
  bool inked = false;
  for (const char32_t character : charactersOf(gbkText)) {
    const GlyphBitmap& glyph = sized.glyph(character);
    // Laid out as draw lays it out: the bitmap's corner at the pen plus its offsets, below the baseline.
    if (glyph.width > 0 && glyph.height > 0) {
      const std::int64_t left = extent.width + glyph.left, top = std::int64_t{extent.ascent} - glyph.top;
      extent.inkLeft = inked ? std::min(extent.inkLeft, left) : left;
      extent.inkTop = inked ? std::min(extent.inkTop, top) : top;
      extent.inkRight = std::max(inked ? extent.inkRight : left, left + glyph.width);
      extent.inkBottom = std::max(inked ? extent.inkBottom : top, top + glyph.height);
      inked = true;
    }
    extent.width += glyph.advance;
  }
  return extent;
}

bool TextRasterizer::draw(Picture& target, std::int64_t x, std::int64_t y, std::string_view gbkText,
                          const PanelFont& font, Pixel textColour, std::optional<Pixel> background) {
  Result<SizedFace*> found = faceFor(font);
  if (!found) return false;
  SizedFace& face = *found.value();
  if (target.empty() || cellCannotShow(target, x, y, face.cellHeight())) return true;
  const std::u32string characters = charactersOf(gbkText);
  if (characters.empty()) return true;

  if (background) {
    fillRectangle(target, x, y, visibleAdvance(face, characters, x, target.width()), face.cellHeight(),
                  *background);
  }
  const std::int64_t baseline = y + face.ascent();
  std::int64_t pen = x;
  for (const char32_t character : characters) {
    if (pen > target.width() + inkMargin) break;
    const GlyphBitmap& glyph = face.glyph(character);
    blendGlyph(target, glyph, pen + glyph.left, baseline - glyph.top, textColour);
    pen += glyph.advance;
  }
  return true;
}

namespace {

// This thread's own rasteriser (FreeType handles are not shared between threads), started at first use;
// null when fontconfig or FreeType is unusable.
TextRasterizer* threadRasterizer() {
  thread_local std::optional<Result<TextRasterizer>> rasterizer;
  if (!rasterizer) rasterizer.emplace(TextRasterizer::create());
  return rasterizer->ok() ? &rasterizer->value() : nullptr;
}

}  // namespace

void drawText(Picture& target, std::int64_t x, std::int64_t y, std::string_view gbkText,
              const PanelFont& font, Pixel textColour, std::optional<Pixel> background) {
  TextRasterizer* rasterizer = threadRasterizer();
  if (rasterizer) rasterizer->draw(target, x, y, gbkText, font, textColour, background);
}

Result<TextExtent> measureText(std::string_view gbkText, const PanelFont& font) {
  TextRasterizer* rasterizer = threadRasterizer();
  if (!rasterizer) return makeError("no font renderer");
  return rasterizer->measure(gbkText, font);
}

}  // namespace taliro::graphics
