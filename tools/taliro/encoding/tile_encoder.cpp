#include "taliro/encoding/tile_encoder.h"

#include <optional>

#include "graphics/bmp_encoder.h"
#include "graphics/jpeg_codec.h"
#include "taliro/encoding/gif_writer.h"
#include "taliro/encoding/rle8_bmp_writer.h"
#include "taliro/encoding/tile_palette.h"
#include "taliro/recording_writer.h"

namespace taliro::tools {
namespace {

// A palette file whose bytes hold a separator is made again with its colours in another order.
constexpr int paletteAttempts = 4;
// At or above this share of pixels equal to their left neighbour a tile is text-like.
constexpr double textLikeFlatShare = 0.4;
// JPEG is tried beside a palette format only where that takes more than this many bytes per pixel:
// below it, text and flat colour stay smaller lossless.
constexpr double jpegWorthTryingBytesPerPixel = 0.25;
// A changed part whose box covers at most this share of the tile is stored alone; a larger change is
// stored as the whole tile.
constexpr double smallChangeShare = 0.5;

using Candidate = std::optional<std::string>;

void keepSmaller(Candidate& best, Candidate other) {
  if (other && (!best || other->size() < best->size())) best = std::move(other);
}

template <class Encode>
Candidate firstSafe(const IndexedTile& tile, Encode encode) {
  for (int attempt = 0; attempt < paletteAttempts; ++attempt) {
    std::string bytes = encode(attempt == 0 ? tile : withColoursReordered(tile, attempt));
    if (isSeparatorSafePicture(bytes)) return bytes;
  }
  return std::nullopt;
}

Candidate smallestPaletteFile(const IndexedTile& tile) {
  Candidate best = firstSafe(tile, [](const IndexedTile& t) { return encodeGif(t); });
  keepSmaller(best, firstSafe(tile, encodeRle8Bmp));
  return best;
}

// The asked quality first, then ever further from it, below before above.
int nthQuality(int quality, int attempt) {
  const int step = (attempt + 1) / 2;
  return attempt % 2 == 1 ? quality - step : quality + step;
}

Result<std::string> safeJpeg(const FrameView& tile, int quality, bool textLike) {
  graphics::JpegSettings settings{
      .sampling = textLike ? graphics::ChromaSampling::everyPixel : graphics::ChromaSampling::halved,
      .optimizedHuffman = true};
  for (int attempt = 0; attempt < 2 * graphics::maxJpegQuality; ++attempt) {
    settings.quality = nthQuality(quality, attempt);
    if (settings.quality < graphics::minJpegQuality || settings.quality > graphics::maxJpegQuality) continue;
    auto bytes = graphics::encodeJpeg(tile, settings);
    if (!bytes) return bytes.error();
    if (isSeparatorSafePicture(*bytes)) return bytes;
  }
  return makeError("no JPEG quality gives a tile free of separator bytes");
}

// The changed part as a GIF placed where it lies in the tile, when it is small.
Candidate smallChangedPart(const FrameView& previous, const FrameView& tile) {
  const double tilePixels = static_cast<double>(tile.width) * tile.height;
  const std::optional<ChangedArea> area =
      changedAreaOf(previous, tile, static_cast<std::size_t>(smallChangeShare * tilePixels));
  if (!area) return std::nullopt;
  const PixelRect box = area->box;
  return firstSafe(area->indexed, [&](const IndexedTile& t) { return encodeGif(t, box.x, box.y); });
}

std::string losslessDirect(const FrameView& tile) {
  std::string bytes = graphics::encodeBmp24(tile);
  return isSeparatorSafePicture(bytes) ? bytes : graphics::encodeBmp32(tile);
}

}  // namespace

Result<std::string> encodeTile(const FrameView& frame, PixelRect rect, const FrameEncoderSettings& settings,
                               const FrameView* previous) {
  const FrameView tile = rowsOf(frame, rect);
  if (previous) {
    if (Candidate part = smallChangedPart(rowsOf(*previous, rect), tile)) return std::move(*part);
  }
  const TileAnalysis analysis = analyseTile(tile);
  Candidate best = analysis.indexed ? smallestPaletteFile(*analysis.indexed) : std::nullopt;
  if (settings.lossless) return best ? std::move(*best) : losslessDirect(tile);
  const double pixels = static_cast<double>(rect.width) * rect.height;
  if (best && static_cast<double>(best->size()) <= jpegWorthTryingBytesPerPixel * pixels)
    return std::move(*best);
  auto jpeg = safeJpeg(tile, settings.quality, analysis.flatShare >= textLikeFlatShare);
  if (!jpeg) return best ? Result<std::string>(std::move(*best)) : jpeg;
  keepSmaller(best, std::move(*jpeg));
  return std::move(*best);
}

}  // namespace taliro::tools
