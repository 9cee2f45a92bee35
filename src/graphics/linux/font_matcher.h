#pragma once
// The fontconfig adapter: finds the font file for a face name the way the recordings' desktop would,
// through fontconfig's own matching with the language set to Simplified Chinese, so that a face that is
// not installed ("宋体") still resolves to the closest CJK face that is. Never matched by file path.
#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/result.h"

namespace taliro::graphics {

struct FontFile {
  std::string path;
  int index = 0;            // face index inside a collection (.ttc)
  bool emboldened = false;  // fontconfig asks for a synthetic bold (the file has no bold of its own)

  friend bool operator==(const FontFile&, const FontFile&) = default;
};

class FontMatcher {
 public:
  // Loads fontconfig's configuration and font list; an error when there is none.
  static Result<FontMatcher> create();

  // weight is a Windows font weight (0 = don't care, 400 normal, 700 bold). Results are kept, so asking
  // for the same face again costs a map look-up.
  Result<FontFile> match(std::string_view face, int weight);

 private:
  struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
  };
  explicit FontMatcher(FcConfig* config) : config_(config) {}

  Result<FontFile> resolve(std::string_view face, int weight);

  std::unique_ptr<FcConfig, ConfigDeleter> config_;
  std::map<std::pair<std::string, int>, FontFile> cache_;
};

}  // namespace taliro::graphics
