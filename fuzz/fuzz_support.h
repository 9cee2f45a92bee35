#pragma once
// Shared checks of the fuzz targets. A property that fails calls abort(), which libFuzzer reports as a
// crash together with the input that broke it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "graphics/bmp_decoder.h"
#include "graphics/bmp_encoder.h"
#include "graphics/picture.h"
#include "graphics/picture_format.h"
#include "platform/result.h"

namespace taliro::fuzz {

using Bytes = std::span<const std::uint8_t>;

inline Bytes bytesOf(const std::uint8_t* data, std::size_t size) {
  return {data, size};
}
inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A 64-bit little-endian ELF file header with no program or section headers: a player 64 bytes long.
inline std::string tinyPlayer() {
  std::string header(64, '\0');
  header.replace(0, 7,
                 "\x7f"
                 "ELF\x02\x01\x01");
  header[52] = 64;  // the header's own size
  return header;
}

[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

inline void require(bool holds, const char* what) {
  if (!holds) fail(what);
}

// Pictures up to this size also go through the BMP encoder and back; larger ones only cost time.
inline constexpr std::int64_t roundTripPixels = 1 << 20;

// What every decoded picture must satisfy: within the caps, every pixel readable, and the same colours
// after a trip through the panel's BMP encoder and the BMP decoder.
inline void checkDecoded(const Result<graphics::Picture>& decoded) {
  if (!decoded) return;
  const graphics::Picture& picture = *decoded;
  require(picture.width() > 0 && picture.height() > 0, "a decoded picture has pixels");
  require(picture.width() <= graphics::maxSide && picture.height() <= graphics::maxSide,
          "sides within maxSide");
  require(picture.pixelCount() <= graphics::maxDecodedPixels, "pixel count within maxDecodedPixels");
  if (picture.pixelCount() > roundTripPixels) return;
  const std::string bmp = graphics::encodeBmp24(picture);
  require(!bmp.empty(), "a decoded picture encodes");
  const auto again = graphics::decodeBmp(graphics::asBytes(bmp));
  require(again.ok(), "an encoded picture decodes");
  require(again->width() == picture.width() && again->height() == picture.height(),
          "round trip keeps the size");
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      require((again->at(x, y) & 0xFFFFFFu) == (picture.at(x, y) & 0xFFFFFFu),
              "round trip keeps the colours");
    }
  }
}

}  // namespace taliro::fuzz
