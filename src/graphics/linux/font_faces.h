#pragma once
// The FreeType adapter: one library handle and the faces opened once per file and pixel size.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "graphics/font_source.h"
#include "graphics/linux/font_matcher.h"
#include "platform/result.h"

// FreeType's library handle, declared here so that its headers stay inside the adapter.
struct FT_LibraryRec_;

namespace taliro::graphics {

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

  FT_LibraryRec_* library_ = nullptr;
  using Key = std::tuple<std::string, int, int, bool>;
  std::map<Key, std::unique_ptr<SizedFace>> faces_;
};

}  // namespace taliro::graphics
