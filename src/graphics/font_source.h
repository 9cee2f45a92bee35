#pragma once
// Where the text rasteriser gets its glyphs: the system's font machinery behind one small interface,
// chosen by the build (fontconfig and FreeType on Linux, GDI on Windows). A face renders each glyph once
// and keeps it, so text written on every frame costs map look-ups after the first frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "graphics/font_request.h"
#include "platform/result.h"

namespace taliro::graphics {

// Bounds on what the caches keep; past them a cache starts again from empty.
inline constexpr std::size_t maxGlyphsPerFace = 4096;
inline constexpr std::size_t maxOpenFaces = 16;

// One rendered glyph: 8-bit coverage rows (0 = none, 255 = full), placed relative to the pen position on
// the baseline, y growing downwards.
struct GlyphBitmap {
  int left = 0;  // from the pen to the first column
  int top = 0;   // from the first row up to the baseline
  int width = 0;
  int height = 0;
  int advance = 0;       // whole pixels, as the panel moves its pen
  bool missing = false;  // the font has no glyph for the character; the coverage is its missing-glyph box
  std::vector<std::uint8_t> coverage;
};

// One font at one size.
class SizedFace {
 public:
  virtual ~SizedFace() = default;
  SizedFace(const SizedFace&) = delete;
  SizedFace& operator=(const SizedFace&) = delete;

  int ascent() const { return ascent_; }
  int descent() const { return descent_; }
  int cellHeight() const { return ascent_ + descent_; }

  // The glyph of one character, rendered at first use. Never fails: a character the font cannot render
  // comes back as an empty glyph with no advance.
  const GlyphBitmap& glyph(char32_t character);

 protected:
  SizedFace() = default;
  void setCell(int ascent, int descent) {
    ascent_ = ascent;
    descent_ = descent;
  }
  virtual GlyphBitmap render(char32_t character) = 0;

 private:
  int ascent_ = 0;
  int descent_ = 0;
  std::unordered_map<char32_t, GlyphBitmap> glyphs_;
};

class FontSource {
 public:
  // The build's font machinery; an error when it cannot start.
  static Result<std::unique_ptr<FontSource>> create();
  virtual ~FontSource() = default;

  // The face of a panel font whose character height is already within maxCharacterHeight and not zero.
  // The pointer stays valid until the next call.
  virtual Result<SizedFace*> face(const PanelFont& font) = 0;
};

}  // namespace taliro::graphics
