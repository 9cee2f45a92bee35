/*
 * Checks which screen pixel formats are accepted and that accepted ones are converted to one
 * common byte order. The same two pixels are stored in several layouts and must give equal output,
 * while unsupported formats must give an error that names the reason.
 */
#include "taliro/capture/screen_pixel_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace taliro::tools::capture {
namespace {

// Two pixels, red-ish and blue-ish, in each layout a TrueColor server may use; each must come out as
// the same B,G,R bytes (the fourth byte of each pixel means nothing).
TEST(ScreenPixelFormat, ConvertsEveryTrueColorLayoutToBgrx) {
  const std::vector<unsigned char> expected = {0x30, 0x20, 0xC0, 0, 0xE0, 0x40, 0x10, 0};
  // A format lists depth, bits per pixel, big-endian flag, then the red, green and blue masks.
  // With red at 0xFF0000, the value 0xC02030 is stored as 30 20 C0, or as C0 20 30 when
  // big-endian.
  const struct {
    const char* name;
    ScreenPixelFormat format;
    std::vector<unsigned char> bytes;
  } rows[] = {
      {"32-bit BGRX",
       {24, 32, false, 0xFF0000, 0xFF00, 0xFF},
       {0x30, 0x20, 0xC0, 0x99, 0xE0, 0x40, 0x10, 0x99}},
      {"32-bit big-endian",
       {24, 32, true, 0xFF0000, 0xFF00, 0xFF},
       {0x99, 0xC0, 0x20, 0x30, 0x99, 0x10, 0x40, 0xE0}},
      {"32-bit RGBX",
       {24, 32, false, 0xFF, 0xFF00, 0xFF0000},
       {0xC0, 0x20, 0x30, 0x99, 0x10, 0x40, 0xE0, 0x99}},
      {"depth 32 with alpha",
       {32, 32, false, 0xFF0000, 0xFF00, 0xFF},
       {0x30, 0x20, 0xC0, 0x80, 0xE0, 0x40, 0x10, 0x80}},
      {"24-bit packed", {24, 24, false, 0xFF0000, 0xFF00, 0xFF}, {0x30, 0x20, 0xC0, 0xE0, 0x40, 0x10}},
      {"24-bit packed big-endian",
       {24, 24, true, 0xFF0000, 0xFF00, 0xFF},
       {0xC0, 0x20, 0x30, 0x10, 0x40, 0xE0}},
  };
  for (const auto& row : rows) {
    // The result holds an error when there is one, so false means supported.
    EXPECT_FALSE(checkSupportedFormat(row.format)) << row.name;
    std::vector<unsigned char> out(8, 0x55);
    convertToBgrx(row.bytes.data(), row.bytes.size(), row.format, 2, 1, out.data(), out.size());
    // The fourth bytes are unspecified, so they are zeroed to match the expected bytes.
    out[3] = out[7] = 0;
    EXPECT_EQ(out, expected) << row.name;
  }
  EXPECT_TRUE(isBgrx({24, 32, false, 0xFF0000, 0xFF00, 0xFF}));
  // The masks alone do not decide: big-endian order reverses the bytes, and packed pixels have no
  // fourth byte.
  EXPECT_FALSE(isBgrx({24, 32, true, 0xFF0000, 0xFF00, 0xFF}));
  EXPECT_FALSE(isBgrx({24, 24, false, 0xFF0000, 0xFF00, 0xFF}));
}

TEST(ScreenPixelFormat, NamesWhatItCannotRecord) {
  const struct {
    ScreenPixelFormat format;
    const char* message;
  } rows[] = {{{16, 16, false, 0xF800, 0x07E0, 0x001F}, "16-bit colour"},
              {{8, 8, false, 0xE0, 0x1C, 0x03}, "8-bit colour"},
              {{24, 16, false, 0xFF0000, 0xFF00, 0xFF}, "16 bits per pixel"},
              {{30, 32, false, 0x3FF00000, 0xFFC00, 0x3FF}, "30-bit colour"},
              {{24, 32, false, 0xFF0000, 0xFF00, 0x7F}, "not 8 bits each"}};
  // The last row fails on its blue mask, since 0x7F has only 7 bits.
  for (const auto& row : rows) {
    auto error = checkSupportedFormat(row.format);
    ASSERT_TRUE(error) << row.message;
    EXPECT_NE(error->what.find(row.message), std::string::npos) << error->what;
  }
}

}  // namespace
}  // namespace taliro::tools::capture
