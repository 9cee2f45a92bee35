// The Windows font source: GDI's font mapper finds the face ("宋体" in the character set GB2312, as the
// panel asks for it), and each glyph comes as GDI's own anti-aliased coverage bitmap.
#include <windows.h>

#include <map>
#include <tuple>

#include "graphics/font_source.h"
#include "platform/win32/wide_text.h"

namespace taliro::graphics {
namespace {

constexpr int grayLevels = 64;  // GGO_GRAY8_BITMAP gives coverage from 0 to 64
constexpr MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};

class GdiFace : public SizedFace {
 public:
  // An error when GDI has no memory context or font for the request.
  static Result<std::unique_ptr<GdiFace>> open(const PanelFont& font) {
    std::unique_ptr<GdiFace> face(new GdiFace);
    face->context_ = CreateCompatibleDC(nullptr);
    if (face->context_ == nullptr) return makeError("GDI has no memory context");
    LOGFONTW request{};
    request.lfHeight = font.characterHeight;
    request.lfWeight = font.weight;
    request.lfCharSet = GB2312_CHARSET;
    request.lfOutPrecision = OUT_TT_PRECIS;
    request.lfQuality = ANTIALIASED_QUALITY;
    const std::wstring name = platform::widen(font.face);
    name.copy(request.lfFaceName, LF_FACESIZE - 1);
    face->font_ = CreateFontIndirectW(&request);
    if (face->font_ == nullptr) return makeError("GDI cannot make the font");
    face->previous_ = SelectObject(face->context_, face->font_);
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(face->context_, &metrics)) return makeError("GDI cannot measure the font");
    face->setCell(metrics.tmAscent, metrics.tmDescent);
    return face;
  }

  ~GdiFace() override {
    if (previous_ != nullptr) SelectObject(context_, previous_);
    if (font_ != nullptr) DeleteObject(font_);
    if (context_ != nullptr) DeleteDC(context_);
  }

 private:
  GdiFace() = default;

  bool hasGlyph(wchar_t character) const {
    WORD index = 0;
    return GetGlyphIndicesW(context_, &character, 1, &index, GGI_MARK_NONEXISTING_GLYPHS) == 1 &&
           index != 0xFFFF;
  }

  GlyphBitmap render(char32_t character) override {
    GlyphBitmap glyph;
    // The panel writes text of code page 936, whose characters all lie in the basic plane.
    if (character > 0xFFFF) return glyph;
    const auto code = static_cast<wchar_t>(character);
    glyph.missing = !hasGlyph(code);
    GLYPHMETRICS metrics{};
    const DWORD size = GetGlyphOutlineW(context_, code, GGO_GRAY8_BITMAP, &metrics, 0, nullptr, &identity);
    if (size == GDI_ERROR) return glyph;
    glyph.advance = metrics.gmCellIncX;
    if (size == 0) return glyph;  // a blank such as a space: an advance and no ink
    std::vector<std::uint8_t> rows(size);
    if (GetGlyphOutlineW(context_, code, GGO_GRAY8_BITMAP, &metrics, size, rows.data(), &identity) ==
        GDI_ERROR)
      return glyph;
    glyph.left = metrics.gmptGlyphOrigin.x;
    glyph.top = metrics.gmptGlyphOrigin.y;
    glyph.width = static_cast<int>(metrics.gmBlackBoxX);
    glyph.height = static_cast<int>(metrics.gmBlackBoxY);
    const std::size_t pitch = (metrics.gmBlackBoxX + 3) & ~3u;  // rows are padded to whole words
    if (pitch * metrics.gmBlackBoxY > rows.size()) return GlyphBitmap{.advance = glyph.advance};
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y) {
      for (int x = 0; x < glyph.width; ++x) {
        const unsigned level = std::min<unsigned>(rows[y * pitch + x], grayLevels);
        glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] =
            static_cast<std::uint8_t>(level * 255 / grayLevels);
      }
    }
    return glyph;
  }

  HDC context_ = nullptr;
  HFONT font_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

class GdiFontSource : public FontSource {
 public:
  Result<SizedFace*> face(const PanelFont& font) override {
    Key key{font.face, font.characterHeight, font.weight};
    if (const auto found = faces_.find(key); found != faces_.end()) return found->second.get();
    Result<std::unique_ptr<GdiFace>> opened = GdiFace::open(font);
    if (!opened) return opened.error();
    if (faces_.size() >= maxOpenFaces) faces_.clear();
    return faces_.emplace(std::move(key), std::move(opened).value()).first->second.get();
  }

 private:
  using Key = std::tuple<std::string, int, int>;
  std::map<Key, std::unique_ptr<GdiFace>> faces_;
};

}  // namespace

Result<std::unique_ptr<FontSource>> FontSource::create() {
  return std::unique_ptr<FontSource>(std::make_unique<GdiFontSource>());
}

}  // namespace taliro::graphics
