#pragma once
// Shared checks of the fuzz targets. A property that fails calls abort(), which libFuzzer reports as a
// crash together with the input that broke it.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "graphics/bmp_decoder.h"
#include "graphics/bmp_encoder.h"
#include "graphics/picture.h"
#include "graphics/picture_format.h"
#include "graphics/picture_window.h"
#include "graphics/window_agreement.h"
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
  const std::string bmp = graphics::encodeBmp24(graphics::rowsOf(picture));
  require(!bmp.empty(), "a decoded picture encodes");
  const auto again = graphics::decodePicture(graphics::asBytes(bmp));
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

using WindowedDecoder = Result<graphics::ClippedPicture> (*)(Bytes, const graphics::PictureWindow&);

// The windows of a picture of this size that a decode of its part alone is checked against: none, inside,
// across each edge, beyond it.
inline std::array<graphics::PictureWindow, 6> windowsOf(std::int64_t width, std::int64_t height) {
  return {{graphics::PictureWindow::none(),
           {1, 1, width / 2, height / 2},
           {width / 3, height / 2, width, height},
           {-5, -7, width / 2 + 6, height / 3 + 8},
           {width - 1, height - 1, 9, 9},
           {width, 0, 4, height}}};
}

// The data decoded whole, checked as checkDecoded does, and then in windows, each of which must agree with
// the whole decode (graphics/window_agreement.h).
inline void checkWindows(WindowedDecoder decode, Bytes data) {
  Result<graphics::ClippedPicture> decoded = decode(data, graphics::PictureWindow::whole());
  const Result<graphics::Picture> whole =
      decoded ? std::move(decoded).value().whole() : Result<graphics::Picture>(decoded.error());
  checkDecoded(whole);
  if (whole && whole->pixelCount() > roundTripPixels) return;
  for (const graphics::PictureWindow& window :
       windowsOf(whole ? whole->width() : 8, whole ? whole->height() : 8)) {
    const std::optional<std::string> disagreement =
        graphics::test::windowDisagreement(whole, decode(data, window), window);
    if (disagreement) fail(disagreement->c_str());
  }
}

}  // namespace taliro::fuzz
