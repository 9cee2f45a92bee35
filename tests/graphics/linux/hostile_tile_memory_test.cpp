// Tiles whose headers claim pictures far larger than the target they land on, decoded in a process given
// far less address space than the claimed picture: a window's decode needs only the window, and gives
// the same result as a whole decode would (which needs it all and fails here for want of memory).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "graphics/picture_fixtures.h"
#include "graphics/picture_format.h"
#include "support/address_space_limit.h"
#include "support/sanitizers.h"

namespace taliro::graphics {
namespace {

constexpr int claimed = 8000;  // 8000 x 8000 pixels: 256 MB decoded

// 921 bytes of 8-bit PCX: a few runs, nowhere near enough for its lines, then the colour table.
std::string truncatedPcx() {
  std::string out = test::pcxHeader(5, 8, claimed, claimed, 1, claimed);
  for (int i = 0; i < 12; ++i) out += "\xFF\x07";
  return out + '\x0C' + std::string(768, '\x40');
}

// A one-pixel frame on a logical screen of 8000 x 8000: transparent but for that pixel.
std::string hugeScreenGif() {
  std::string out = "GIF89a";
  test::putU16(out, claimed);
  test::putU16(out, claimed);
  out += std::string("\x80\x00\x00\xFF\x00\x00\x00\x00\xFF", 9);
  out += std::string("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
  return out + std::string("\x02\x02\x44\x01\x00\x3B", 6);
}

// Run-length BMP whose data end the bitmap at once: 8000 x 8000 of black from a few bytes.
std::string endedRunLengthBitmap() {
  return test::bmpFile({.width = claimed,
                        .height = claimed,
                        .bits = 8,
                        .compression = 1,
                        .palette = std::vector<std::uint32_t>(256, 0x336699),
                        .pixels = std::string("\x00\x01", 2)});
}

// The panel window of a 1920 x 1080 frame, the tile at its grid place (tile 12: the second row).
constexpr PictureWindow onFrame = windowOnTarget(1920, 1080, 192, 108);

// Exits with 6 when every decode gave what it should under the limit, with another status where not.
[[noreturn]] void decodeUnderTheLimit() {
  const std::string pcx = truncatedPcx(), gif = hugeScreenGif(), bmp = endedRunLengthBitmap();
  if (pcx.size() != 921) std::exit(10);
  // Room for a frame-sized part and some; a fifth of one claimed picture.
  taliro::test::limitAddressSpaceToCurrentPlus(std::size_t{48} << 20);
  // Whole, each wants the 256 MB it claims.
  if (decodePicture(asBytes(bmp)) || decodePicture(asBytes(gif))) std::exit(1);
  const Result<ClippedPicture> truncated = decodePicture(asBytes(pcx), onFrame);
  if (truncated || truncated.error().what != "PCX pixel data truncated") std::exit(2);
  const Result<ClippedPicture> screen = decodePicture(asBytes(gif), onFrame);
  if (!screen || screen->shape != PictureShape{claimed, claimed, false} || screen->part.pixelCount() != 1 ||
      screen->part.at(0, 0) != opaque(255, 0, 0)) {
    std::exit(3);
  }
  const Result<ClippedPicture> black = decodePicture(asBytes(bmp), onFrame);
  if (!black || black->shape != PictureShape{claimed, claimed, true} || black->part.width() != 1920 - 192 ||
      black->part.height() != 1080 - 108 || black->part.at(5, 5) != opaque(0, 0, 0)) {
    std::exit(4);
  }
  if (!probePicture(asBytes(bmp)) || probePicture(asBytes(pcx))) std::exit(5);
  std::exit(6);
}

TEST(HostileTiles, DecodeWithinTheWindowsMemoryAsAWholeDecodeWould) {
  if (taliro::test::underSanitizer())
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit leaves";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(decodeUnderTheLimit(), ::testing::ExitedWithCode(6), "");
}

}  // namespace
}  // namespace taliro::graphics
