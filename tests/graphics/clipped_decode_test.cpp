// Decoding a window of a picture against decoding it whole, in every format: the same pixels inside the
// window, the same shape, and the same failure for data broken anywhere, inside the window or not. JPEG
// layouts of every kind are in linux/jpeg_window_test.cpp, written by libjpeg.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "graphics/drawing.h"
#include "graphics/parallel_decoder.h"
#include "graphics/picture_format.h"
#include "picture_fixtures.h"
#include "window_checks.h"

namespace taliro::graphics {
namespace {

using test::bmpFile;
using test::dibBytes;
using test::DibLayout;
using test::iconFile;
using test::pcxHeader;

constexpr int width = 37, height = 23;  // odd sizes, across several blocks and bytes of bits

std::string randomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() % 256);
  return bytes;
}

std::uint32_t rowBytes(int bits, int pixels) {
  return (static_cast<std::uint32_t>(pixels) * bits + 31) / 32 * 4;
}

std::vector<std::uint32_t> greyPalette(int colours) {
  std::vector<std::uint32_t> palette;
  for (int i = 0; i < colours; ++i) palette.push_back(static_cast<std::uint32_t>(i * 0x010203));
  return palette;
}

std::string bitmap(int bits, bool topDown) {
  DibLayout layout{
      .width = width, .height = topDown ? -height : height, .bits = static_cast<std::uint16_t>(bits)};
  if (bits <= 8) layout.palette = greyPalette(1 << bits);
  layout.pixels = randomBytes(std::size_t{rowBytes(bits, width)} * height, bits);
  return bmpFile(layout);
}

// RLE8 rows of runs and literals, a delta, an early end of line and an end of bitmap before the last row.
std::string runLengthBitmap() {
  std::string runs;
  std::mt19937 random(7);
  for (int row = 0; row < height - 2; ++row) {
    if (row == 5) {
      runs += std::string("\x00\x02\x03\x02", 4);  // three columns right, two rows up
      row += 2;
    }
    int x = row == 5 + 2 ? 3 : 0;
    while (x < width - 4 && row % 7 != 3) {
      const int count = 1 + static_cast<int>(random() % 9);
      if (count % 2 == 0) {
        runs += static_cast<char>(count);
        runs += static_cast<char>(random() % 256);
      } else {
        const int literal = std::max(3, count);
        runs += '\0';
        runs += static_cast<char>(literal);
        runs += randomBytes(static_cast<std::size_t>(literal + literal % 2), random());
        x += literal - count;
      }
      x += count;
    }
    runs += std::string("\x00\x00", 2);
  }
  runs += std::string("\x00\x01", 2);
  return bmpFile({.width = width,
                  .height = height,
                  .bits = 8,
                  .compression = 1,
                  .palette = greyPalette(256),
                  .pixels = runs});
}

// An icon of 8-bit colours or 32-bit pixels, its AND mask behind; alpha all zero leaves the mask in force.
std::string icon(int bits, bool alpha) {
  DibLayout layout{.width = width, .height = 2 * height, .bits = static_cast<std::uint16_t>(bits)};
  if (bits <= 8) layout.palette = greyPalette(1 << bits);
  std::string colours = randomBytes(std::size_t{rowBytes(bits, width)} * height, 11);
  if (bits == 32) {
    for (std::size_t i = 3; i < colours.size(); i += 4) colours[i] = alpha ? colours[i] : '\0';
  }
  layout.pixels = colours + randomBytes(std::size_t{rowBytes(1, width)} * height, 12);
  return iconFile(dibBytes(layout));
}

// Each byte as a run of one, so that values with the run bits set are still stored.
std::string pcxRuns(const std::string& bytes) {
  std::string runs;
  for (char byte : bytes) {
    runs += '\xC1';
    runs += byte;
  }
  return runs;
}

std::string pcx(int bits, int planes) {
  const std::uint16_t bytesPerLine = static_cast<std::uint16_t>((width * bits + 15) / 16 * 2);
  std::string out = pcxHeader(bits == 1 ? 3 : 5, static_cast<std::uint8_t>(bits), width, height,
                              static_cast<std::uint8_t>(planes), bytesPerLine);
  out += pcxRuns(randomBytes(std::size_t{bytesPerLine} * planes * height, bits * planes));
  if (bits == 8 && planes == 1) out += '\x0C' + randomBytes(768, 3);
  return out;
}

struct Case {
  std::string name;
  std::string data;
};

std::vector<Case> cases() {
  std::vector<Case> all;
  for (const char* name :
       {"bmp_1.bmp", "bmp_4.bmp", "bmp_8_rle.bmp", "bmp_16_565.bmp", "bmp_24_core.bmp", "bmp_32_alpha.bmp",
        "ico_32.ico", "cur_32.cur", "gif_transparent.gif", "gif_interlaced.gif", "gif_animated.gif",
        "gif_offset.gif", "pcx_8.pcx", "pcx_24.pcx", "jpeg_baseline.jpg", "jpeg_progressive.jpg",
        "jpeg_grey.jpg", "jpeg_cmyk.jpg"}) {
    all.push_back({name, test::readFixture(name)});
  }
  for (int bits : {1, 4, 8, 16, 24, 32})
    all.push_back({"bitmap " + std::to_string(bits), bitmap(bits, false)});
  all.push_back({"top-down bitmap", bitmap(24, true)});
  all.push_back({"run-length bitmap", runLengthBitmap()});
  all.push_back({"8-bit icon", icon(8, false)});
  all.push_back({"32-bit icon with alpha", icon(32, true)});
  all.push_back({"32-bit icon with its mask", icon(32, false)});
  all.push_back({"monochrome PCX", pcx(1, 1)});
  all.push_back({"8-bit PCX", pcx(8, 1)});
  all.push_back({"24-bit PCX", pcx(8, 3)});
  return all;
}

TEST(ClippedDecode, GivesTheWholePicturesPixelsInEveryWindow) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const Result<Picture> whole = decodePicture(asBytes(c.data));
    ASSERT_TRUE(whole) << whole.error().what;
    for (const PictureWindow& window : test::windowsAround(whole->width(), whole->height())) {
      test::expectWindowOfWhole(c.data, window);
    }
  }
}

// A picture that a whole decode refuses (data cut or damaged, inside the window or beyond it) is refused
// whatever the window, and one it draws is drawn: a tile never turns from nothing into a part.
TEST(ClippedDecode, FailsExactlyWhereTheWholeDecodeFails) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const Result<PictureShape> shape = probePicture(asBytes(c.data));
    ASSERT_TRUE(shape);
    const PictureWindow topLeft{0, 0, shape->width / 3 + 1, shape->height / 3 + 1};
    for (std::size_t length = 0; length < c.data.size(); length += 1 + length / 64) {
      const std::string cut = c.data.substr(0, length);
      SCOPED_TRACE("cut at " + std::to_string(length));
      test::expectWindowOfWhole(cut, topLeft);
      test::expectWindowOfWhole(cut, PictureWindow::none());
    }
    for (std::size_t at = 0; at < c.data.size(); at += 1 + at / 32) {
      std::string damaged = c.data;
      damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
      SCOPED_TRACE("damaged at " + std::to_string(at));
      test::expectWindowOfWhole(damaged, topLeft);
    }
  }
}

// The window of a target: picture coordinates of the part that lands on it, wherever the picture is put.
TEST(ClippedDecode, TheWindowOnATargetIsWhatLandsOnIt) {
  struct Row {
    std::int64_t x, y;
    PictureWindow expected;
  };
  constexpr std::int64_t far = std::int64_t{1} << 62;
  const Row rows[] = {
      {0, 0, {0, 0, 40, 30}},
      {10, 5, {0, 0, 30, 25}},
      {-7, -3, {7, 3, 40, 30}},
      {40, 0, {0, 0, 0, 30}},
      {-far, far, {maxSide + 1, 0, 40, 0}},
      {INT64_MIN, INT64_MAX, {maxSide + 1, 0, 40, 0}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(windowOnTarget(40, 30, row.x, row.y), row.expected) << row.x << ", " << row.y;
  }
}

// Composing a frame of tiles larger than the target, partly off it, on one thread and on workers, is
// decoding each whole and drawing them in order.
TEST(ClippedDecode, DrawingInOrderDrawsWhatWholeDecodesDraw) {
  const std::vector<Case> all = cases();
  std::vector<PlacedPicture> placed;
  for (std::size_t k = 0; k < all.size(); ++k) {
    const auto at = static_cast<std::int64_t>(k);
    placed.push_back({all[k].data, (at % 6) * 9 - 12, (at / 6) * 7 - 10, 16, 16});
  }
  Picture expected = Picture::create(60, 40, opaque(9, 9, 9)).value();
  for (const PlacedPicture& tile : placed) {
    const Result<Picture> whole = decodePicture(asBytes(tile.data));
    if (whole) drawPicture(expected, *whole, tile.x, tile.y);
  }
  for (unsigned workers : {0u, 2u}) {
    ParallelDecoder decoder(workers);
    Picture target = Picture::create(60, 40, opaque(9, 9, 9)).value();
    std::vector<PictureShape> shapes;
    decoder.drawInOrder(target, placed,
                        [&](std::size_t, const PictureShape& shape) { shapes.push_back(shape); });
    EXPECT_TRUE(std::equal(target.pixels().begin(), target.pixels().end(), expected.pixels().begin()))
        << workers << " workers";
    ASSERT_EQ(shapes.size(), all.size());
    for (std::size_t k = 0; k < all.size(); ++k)
      EXPECT_EQ(shapes[k], probePicture(asBytes(all[k].data)).value());
  }
}

}  // namespace
}  // namespace taliro::graphics
