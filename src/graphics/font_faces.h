#pragma once
// The FreeType adapter: one library handle, faces opened once per file and pixel size, and the glyphs
// each face has rendered, so that text written on every frame costs map look-ups after the first frame.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "graphics/font_matcher.h"
#include "platform/result.h"

// FreeType's handles, declared here so that its headers stay inside the adapter.
struct FT_FaceRec_;
struct FT_LibraryRec_;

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

class SizedFace {
 public:
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }
  int cellHeight() const { return ascent_ + descent_; }

  // The glyph of one character, rendered at first use. Never fails: a character the font cannot render
  // comes back as an empty glyph with no advance.
  const GlyphBitmap& glyph(char32_t character);

  ~SizedFace();
  SizedFace(const SizedFace&) = delete;
  SizedFace& operator=(const SizedFace&) = delete;

 private:
  friend class FontFaces;
  SizedFace() = default;

  GlyphBitmap render(char32_t character);

  FT_FaceRec_* face_ = nullptr;
  bool embolden_ = false;
  int ascent_ = 0;
  int descent_ = 0;
  std::unordered_map<char32_t, GlyphBitmap> glyphs_;
};

class FontFaces {
 public:
  static Result<FontFaces> create();
  ~FontFaces();
  FontFaces(FontFaces&& other) noexcept;
  FontFaces& operator=(FontFaces&&) = delete;
  FontFaces(const FontFaces&) = delete;
  FontFaces& operator=(const FontFaces&) = delete;

  // The face of file at the given LOGFONT character height (negative em height, positive cell height,
  // both already within maxCharacterHeight and non-zero). bold asks for a bold look: the file's own
  // bold style when it has one, else a synthetic one. The pointer stays valid until the next call.
  Result<SizedFace*> face(const FontFile& file, int characterHeight, bool bold);

 private:
  explicit FontFaces(FT_LibraryRec_* library) : library_(library) {}
  Result<std::unique_ptr<SizedFace>> open(const FontFile& file, int characterHeight, bool bold);

  FT_LibraryRec_* library_ = nullptr;
  using Key = std::tuple<std::string, int, int, bool>;
  std::map<Key, std::unique_ptr<SizedFace>> faces_;
};

}  // namespace taliro::graphics
