/*
 * Opens font files with FreeType at a requested height and turns characters into coverage bitmaps.
 * A request goes to FontFaces::face, which answers from its map or has FreeTypeFace::open load the
 * file, derive the em size and record the cell's ascent and descent. Rendering then loads one
 * character into the face's glyph slot and copies it out as 8-bit coverage. The library handle
 * must outlive the faces opened from it, so the order of destruction matters.
 */
#include "graphics/linux/font_faces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstdlib>

namespace taliro::graphics {
namespace {

struct DesignMetrics {
  long ascent = 0;   // font units above the baseline
  long descent = 0;  // font units below it, positive
};

// The cell Windows measures a font by: the OS/2 table's win metrics when the font has them, else the
// font's ascender and descender.
DesignMetrics designMetricsOf(FT_Face face) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // FreeType uses version 0xFFFF to mark a font without a real OS/2 table. Win metrics adding up
  // to zero are passed over too, as they would give an empty cell.
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    return {os2->usWinAscent, os2->usWinDescent};
  }
  // The descender is normally negative in FreeType, while DesignMetrics holds it as a positive
  // distance.
  return {face->ascender, std::labs(face->descender)};
}

// Rounds to the nearest pixel: 1900 units at 17 pixels with 2048 units per em are 15.77, giving
// 16. unitsPerEm must not be zero.
long scaled(long units, long emPixels, long unitsPerEm) {
  return std::lround(static_cast<double>(units) * static_cast<double>(emPixels) /
                     static_cast<double>(unitsPerEm));
}

// Negative heights give the em directly; positive ones give the cell, from which the em follows.
long emPixelsFor(FT_Face face, int characterHeight) {
  if (characterHeight < 0) return -static_cast<long>(characterHeight);
  const DesignMetrics design = designMetricsOf(face);
  const long cell = design.ascent + design.descent;
  // Without usable design metrics the division below has no meaning, so the cell height itself
  // serves as the em height.
  if (cell <= 0 || face->units_per_EM == 0) return characterHeight;
  // The em is to the cell as units_per_EM is to ascent plus descent. A cell of 20 with 1900 + 500
  // units and 2048 per em gives 20 * 2048 / 2400, or 17. The lower bound of 1 keeps a tiny cell
  // from rounding to a zero size.
  return std::max(1L, scaled(characterHeight, face->units_per_EM, cell));
}

// A bitmap-only font: the strike nearest to the asked height.
bool selectNearestStrike(FT_Face face, long emPixels) {
  if (face->num_fixed_sizes <= 0) return false;
  int best = 0;
  for (int i = 1; i < face->num_fixed_sizes; ++i) {
    // The strict comparison keeps the earlier strike on a tie: for 14 pixels, a 12 listed before a
    // 16 wins.
    if (std::labs(face->available_sizes[i].height - emPixels) <
        std::labs(face->available_sizes[best].height - emPixels)) {
      best = i;
    }
  }
  return FT_Select_Size(face, best) == 0;
}

// Converts FreeType's bitmap to tightly packed rows, top row first, with 0 for empty and 255 for
// full coverage. Other pixel modes leave the glyph's size and coverage as they were.
void copyCoverage(const FT_Bitmap& bitmap, GlyphBitmap& glyph) {
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;  // colour glyphs are not drawn as text
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<std::size_t>(std::int64_t{glyph.width} * glyph.height));
  // The highest grey value is one less than the number of levels, so 256 levels divide by 255 and
  // leave the samples unchanged.
  const int grays = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
  for (int y = 0; y < glyph.height; ++y) {
    // A negative pitch stores the rows bottom-up from the start of the buffer.
    const std::int64_t pitch = std::abs(bitmap.pitch);
    const std::int64_t stored = bitmap.pitch >= 0 ? y : glyph.height - 1 - y;
    const unsigned char* source = bitmap.buffer + stored * pitch;
    std::uint8_t* target = glyph.coverage.data() + std::int64_t{y} * glyph.width;
    for (int x = 0; x < glyph.width; ++x) {
      // Mono rows pack eight pixels to a byte, leftmost in the highest bit: x = 10 reads bit 5 of
      // byte 1.
      target[x] = mono ? ((source[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0)
                       : static_cast<std::uint8_t>(source[x] * 255 / grays);
    }
  }
}

bool loadGlyph(FT_Face face, FT_UInt index) {
  // Outlines first, so that every size is anti-aliased; embedded bitmaps only for fonts that have
  // nothing else.
  return FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) == 0 ||
         FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0;
}

// Owns one FT_Face that has been sized for a single height. Instances come from open, as the
// constructor is private.
class FreeTypeFace : public SizedFace {
 public:
  // An error when the file cannot be opened or sized.
  static Result<std::unique_ptr<FreeTypeFace>> open(FT_Library library, const FontFile& file,
                                                    int characterHeight, bool bold);
  ~FreeTypeFace() override {
    if (face_ != nullptr) FT_Done_Face(face_);
  }

 private:
  FreeTypeFace() = default;
  GlyphBitmap render(char32_t character) override;

  FT_Face face_ = nullptr;
  bool embolden_ = false;
};

GlyphBitmap FreeTypeFace::render(char32_t character) {
  GlyphBitmap glyph;
  const FT_UInt index = FT_Get_Char_Index(face_, character);
  // Index 0 means the font lacks the character. Its glyph 0 is still loaded and drawn, so the
  // caller gets both the flag and the replacement shape.
  glyph.missing = index == 0;
  if (!loadGlyph(face_, index)) return glyph;
  FT_GlyphSlot slot = face_->glyph;
  // Emboldening comes before rendering, while the slot still holds an outline, and before the
  // advance is read, because it widens that too.
  if (embolden_) FT_GlyphSlot_Embolden(slot);
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
    return glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  // The advance is in 1/64 pixel, and adding 32 rounds it to nearest: 680 (10.6 pixels) becomes
  // 712 >> 6 = 11.
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  copyCoverage(slot->bitmap, glyph);
  return glyph;
}

Result<std::unique_ptr<FreeTypeFace>> FreeTypeFace::open(FT_Library library, const FontFile& file,
                                                         int characterHeight, bool bold) {
  // Held by the owning pointer from the start, so every later error return closes the face through
  // the destructor.
  std::unique_ptr<FreeTypeFace> sized(new FreeTypeFace);
  if (FT_New_Face(library, file.path.c_str(), file.index, &sized->face_) != 0) {
    sized->face_ = nullptr;
    return makeError("FreeType cannot open " + file.path);
  }
  FT_Face face = sized->face_;
  const long emPixels = emPixelsFor(face, characterHeight);
  if (FT_IS_SCALABLE(face)) {
    // A width of 0 tells FreeType to use the height for both directions.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(emPixels)) != 0) {
      return makeError("FreeType cannot size " + file.path);
    }
    const DesignMetrics design = designMetricsOf(face);
    // Ascent and descent round separately. In the example of 20 pixels above, an em of 17 gives 16
    // and 4, but other sizes can end up a pixel off the requested cell.
    sized->setCell(static_cast<int>(scaled(design.ascent, emPixels, face->units_per_EM)),
                   static_cast<int>(scaled(design.descent, emPixels, face->units_per_EM)));
  } else {
    if (!selectNearestStrike(face, emPixels)) return makeError("no usable size in " + file.path);
    // A strike has its own metrics in 1/64 pixel. The shift rounds downwards, so a descender of
    // -200 becomes -4 and counts as 4 pixels.
    sized->setCell(static_cast<int>(face->size->metrics.ascender >> 6),
                   static_cast<int>(std::labs(face->size->metrics.descender >> 6)));
  }
  // The embolden flag matters only when bold was asked for; a file that is already bold is
  // thickened only if fontconfig requests it.
  sized->embolden_ = bold && (file.emboldened || (face->style_flags & FT_STYLE_FLAG_BOLD) == 0);
  return sized;
}

}  // namespace

Result<FontFaces> FontFaces::create() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return makeError("FreeType cannot start");
  return FontFaces(library);
}

FontFaces::~FontFaces() {
  // FT_Done_FreeType also destroys any faces still open, so closing them afterwards would touch
  // freed memory.
  faces_.clear();  // the faces belong to the library and go first
  if (library_ != nullptr) FT_Done_FreeType(library_);
}

FontFaces::FontFaces(FontFaces&& other) noexcept : library_(other.library_), faces_(std::move(other.faces_)) {
  // Leaves the moved-from object without a handle, so that only one destructor shuts the library
  // down.
  other.library_ = nullptr;
}

Result<SizedFace*> FontFaces::face(const FontFile& file, int characterHeight, bool bold) {
  Key key{file.path, file.index, characterHeight, bold};
  if (const auto found = faces_.find(key); found != faces_.end()) return found->second.get();
  Result<std::unique_ptr<FreeTypeFace>> opened = FreeTypeFace::open(library_, file, characterHeight, bold);
  if (!opened) return opened.error();
  // A full map is emptied as a whole, which invalidates every pointer handed out before. This
  // happens after a successful open, so a failed one costs no cached faces.
  if (faces_.size() >= maxOpenFaces) faces_.clear();
  return faces_.emplace(std::move(key), std::move(opened).value()).first->second.get();
}

}  // namespace taliro::graphics
