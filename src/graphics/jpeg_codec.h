#pragma once
// JPEG data in memory to our raster, and rows of pixels to JPEG data: the player decodes tiles, the
// tools decode frame files and encode tiles.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "graphics/picture.h"
#include "graphics/picture_window.h"
#include "graphics/pixel_rows.h"
#include "platform/result.h"

namespace taliro::graphics {

// What a decode makes of data that libjpeg only warns about.
enum class JpegWarnings {
  // Missing data fails; stray bytes between markers are harmless. The policy for tiles.
  failOnMissingData,
  // Any warning fails: a file that is in any way damaged is refused rather than used.
  failOnAny,
};

Result<Picture> decodeJpeg(std::span<const std::uint8_t> data);
Result<Picture> decodeJpeg(std::span<const std::uint8_t> data, JpegWarnings warnings);
// The window's part only (failOnMissingData): the data are still read to their end.
Result<ClippedPicture> decodeJpeg(std::span<const std::uint8_t> data, const PictureWindow& window);
// The same into a picture that is reused picture after picture (its memory kept where it is large
// enough): a tile decoder's own buffer. On an error the buffer's pixels mean nothing.
std::optional<Error> decodeJpegInto(std::span<const std::uint8_t> data, const PictureWindow& window,
                                    ClippedPicture& reused);
// The shape decodeJpeg gives, read from the header alone: data that is broken further on still fails to
// decode.
Result<PictureShape> probeJpeg(std::span<const std::uint8_t> data);

inline constexpr int minJpegQuality = 1;
inline constexpr int maxJpegQuality = 100;

// How the two colour-difference channels are sampled: at every pixel, which keeps coloured text and thin
// lines sharp, or once per 2x2 pixels, which costs less where colours change smoothly (photos).
enum class ChromaSampling { everyPixel, halved };

struct JpegSettings {
  int quality = 85;  // minJpegQuality to maxJpegQuality
  ChromaSampling sampling = ChromaSampling::halved;
  // Huffman tables made for this picture instead of the standard ones: smaller, one more pass.
  bool optimizedHuffman = false;
};

// A baseline JFIF file of the rows.
Result<std::string> encodeJpeg(const PixelRows& rows, const JpegSettings& settings);
inline Result<std::string> encodeJpeg(const PixelRows& rows, int quality) {
  return encodeJpeg(rows, JpegSettings{.quality = quality});
}

}  // namespace taliro::graphics
