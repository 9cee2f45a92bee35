// The Linux font source: fontconfig finds the file for a face name, FreeType renders from it.
#include "graphics/font_source.h"
#include "graphics/linux/font_faces.h"
#include "graphics/linux/font_matcher.h"

namespace taliro::graphics {
namespace {

// Joins the two adapters: the matcher turns a name and weight into a file, and the faces turn that
// file into a sized face. The returned pointer belongs to faces_.
class FreeTypeFontSource : public FontSource {
 public:
  FreeTypeFontSource(FontMatcher matcher, FontFaces faces)
      : matcher_(std::move(matcher)), faces_(std::move(faces)) {}

  Result<SizedFace*> face(const PanelFont& font) override {
    Result<FontFile> file = matcher_.match(font.face, font.weight);
    if (!file) return file.error();
    // The exact weight has already guided the file choice; here it shrinks to a yes or no for
    // bold.
    return faces_.face(file.value(), font.characterHeight, font.weight >= boldWeightThreshold);
  }

 private:
  FontMatcher matcher_;
  FontFaces faces_;
};

}  // namespace

// Both libraries must start; if FreeType fails, the matcher created before it is released on
// return.
Result<std::unique_ptr<FontSource>> FontSource::create() {
  Result<FontMatcher> matcher = FontMatcher::create();
  if (!matcher) return matcher.error();
  Result<FontFaces> faces = FontFaces::create();
  if (!faces) return faces.error();
  return std::unique_ptr<FontSource>(
      std::make_unique<FreeTypeFontSource>(std::move(matcher).value(), std::move(faces).value()));
}

}  // namespace taliro::graphics
