#include "graphics/font_source.h"

namespace taliro::graphics {

const GlyphBitmap& SizedFace::glyph(char32_t character) {
  if (const auto found = glyphs_.find(character); found != glyphs_.end()) return found->second;
  // Emptying the cache invalidates references returned earlier, so callers must not hold one
  // across calls.
  if (glyphs_.size() >= maxGlyphsPerFace) glyphs_.clear();
  return glyphs_.emplace(character, render(character)).first->second;
}

}  // namespace taliro::graphics
