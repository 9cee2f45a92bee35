#include "taliro/encoding/tile_encoder.h"

#include "taliro/recording_writer.h"

namespace taliro::tools {
namespace {

// The asked quality first, then ever further from it, below before above.
int nthQuality(int quality, int attempt) {
  const int step = (attempt + 1) / 2;
  return attempt % 2 == 1 ? quality - step : quality + step;
}

}  // namespace

Result<std::string> encodeTile(const FrameView& frame, PixelRect rect, int quality) {
  const FrameView tile = rowsOf(frame, rect);
  for (int attempt = 0; attempt < 2 * graphics::maxJpegQuality; ++attempt) {
    const int tried = nthQuality(quality, attempt);
    if (tried < graphics::minJpegQuality || tried > graphics::maxJpegQuality) continue;
    auto bytes = graphics::encodeJpeg(tile, tried);
    if (!bytes) return bytes.error();
    if (isSeparatorSafePicture(*bytes)) return bytes;
  }
  return makeError("no JPEG quality gives a tile free of separator bytes");
}

}  // namespace taliro::tools
