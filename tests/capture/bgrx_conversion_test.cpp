#include "taliro/capture/bgrx_conversion.h"

#include <gtest/gtest.h>

#include <vector>

namespace taliro::tools::capture {
namespace {

using platform::serverPixelFormat;

constexpr bool littleEndian = true;

// Two pixels, red-ish and blue-ish, in each layout a TrueColor server may use; each must come out as
// the same B,G,R bytes (the fourth byte of each pixel means nothing).
TEST(BgrxConversion, ConvertsEveryTrueColorLayoutToBgrx) {
  const std::vector<unsigned char> expected = {0x30, 0x20, 0xC0, 0, 0xE0, 0x40, 0x10, 0};
  const struct {
    const char* name;
    int depth;
    platform::ServerPixelFormat format;
    std::vector<unsigned char> bytes;
  } rows[] = {
      {"32-bit BGRX",
       24,
       serverPixelFormat(32, 0xFF0000, 0xFF00, 0xFF, littleEndian),
       {0x30, 0x20, 0xC0, 0x99, 0xE0, 0x40, 0x10, 0x99}},
      {"32-bit big-endian",
       24,
       serverPixelFormat(32, 0xFF0000, 0xFF00, 0xFF, !littleEndian),
       {0x99, 0xC0, 0x20, 0x30, 0x99, 0x10, 0x40, 0xE0}},
      {"32-bit RGBX",
       24,
       serverPixelFormat(32, 0xFF, 0xFF00, 0xFF0000, littleEndian),
       {0xC0, 0x20, 0x30, 0x99, 0x10, 0x40, 0xE0, 0x99}},
      {"depth 32 with alpha",
       32,
       serverPixelFormat(32, 0xFF0000, 0xFF00, 0xFF, littleEndian),
       {0x30, 0x20, 0xC0, 0x80, 0xE0, 0x40, 0x10, 0x80}},
      {"24-bit packed",
       24,
       serverPixelFormat(24, 0xFF0000, 0xFF00, 0xFF, littleEndian),
       {0x30, 0x20, 0xC0, 0xE0, 0x40, 0x10}},
      {"24-bit packed big-endian",
       24,
       serverPixelFormat(24, 0xFF0000, 0xFF00, 0xFF, !littleEndian),
       {0xC0, 0x20, 0x30, 0x10, 0x40, 0xE0}},
  };
  for (const auto& row : rows) {
    EXPECT_FALSE(checkSupportedFormat(row.depth, row.format)) << row.name;
    std::vector<unsigned char> out(8, 0x55);
    convertToBgrx(row.bytes.data(), row.bytes.size(), row.format, 2, 1, out.data(), out.size());
    out[3] = out[7] = 0;
    EXPECT_EQ(out, expected) << row.name;
  }
  EXPECT_TRUE(isBgrx(serverPixelFormat(32, 0xFF0000, 0xFF00, 0xFF, littleEndian)));
  EXPECT_FALSE(isBgrx(serverPixelFormat(32, 0xFF0000, 0xFF00, 0xFF, !littleEndian)));
  EXPECT_FALSE(isBgrx(serverPixelFormat(24, 0xFF0000, 0xFF00, 0xFF, littleEndian)));
}

TEST(BgrxConversion, NamesWhatItCannotRecord) {
  const struct {
    int depth;
    platform::ServerPixelFormat format;
    const char* message;
  } rows[] = {{16, serverPixelFormat(16, 0xF800, 0x07E0, 0x001F, littleEndian), "16-bit colour"},
              {8, serverPixelFormat(8, 0xE0, 0x1C, 0x03, littleEndian), "8-bit colour"},
              {24, serverPixelFormat(16, 0xFF0000, 0xFF00, 0xFF, littleEndian), "16 bits per pixel"},
              {30, serverPixelFormat(32, 0x3FF00000, 0xFFC00, 0x3FF, littleEndian), "30-bit colour"},
              {24, serverPixelFormat(32, 0xFF0000, 0xFF00, 0x7F, littleEndian), "not 8 bits each"}};
  for (const auto& row : rows) {
    auto error = checkSupportedFormat(row.depth, row.format);
    ASSERT_TRUE(error) << row.message;
    EXPECT_NE(error->what.find(row.message), std::string::npos) << error->what;
  }
}

}  // namespace
}  // namespace taliro::tools::capture
