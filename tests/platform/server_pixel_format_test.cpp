// Picture words as an X server's pixels: the visuals a desktop has, byte order, and the row conversion's
// report of what changed.
#include "platform/server_pixel_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace taliro::platform {
namespace {

// The expected pixel is compared for the converting paths alone, so the zeros in the two toolkit
// rows are fillers that no check reads.
TEST(ServerPixelFormat, PixelsOfTheUsualVisuals) {
  struct Row {
    const char* visual;
    int bits;
    unsigned long red, green, blue;
    bool littleEndian;
    PixelPath path;
    std::uint32_t word, pixel;
  };
  // In r5g6b5 the word 0xFFFF8040 keeps the top bits of each channel: 0xFF >> 3 = 31, 0x80 >> 2 =
  // 32, 0x40 >> 3 = 8. Ten-bit channels widen instead, so red 0x80 becomes 0x200 and blue 1
  // becomes 4. The other byte order swaps after shifting: 0xF800 turns into 0x00F8. The top byte
  // 0xFF survives only where words pass unchanged.
  const Row rows[] = {
      {"x8r8g8b8", 32, 0xFF0000, 0xFF00, 0xFF, true, PixelPath::sameWords, 0xFF123456, 0xFF123456},
      {"x8b8g8r8", 32, 0xFF, 0xFF00, 0xFF0000, true, PixelPath::shiftedWords, 0xFF123456, 0x563412},
      {"x8r8g8b8, other byte order", 32, 0xFF0000, 0xFF00, 0xFF, false, PixelPath::shiftedWords, 0xFF123456,
       0x56341200},
      {"r5g6b5", 16, 0xF800, 0x07E0, 0x1F, true, PixelPath::shiftedWords, 0xFFFF8040,
       (31u << 11) | (32u << 5) | 8u},
      {"r5g6b5, other byte order", 16, 0xF800, 0x07E0, 0x1F, false, PixelPath::shiftedWords, 0xFFFF0000,
       0x00F8},
      {"x2r10g10b10", 32, 0x3FF00000, 0xFFC00, 0x3FF, true, PixelPath::shiftedWords, 0xFF800001,
       (0x200u << 20) | 4u},
      {"8-bit palette", 8, 0, 0, 0, true, PixelPath::toolkit, 0, 0},
      {"24-bit packed", 24, 0xFF0000, 0xFF00, 0xFF, true, PixelPath::toolkit, 0, 0},
  };
  for (const Row& row : rows) {
    const ServerPixelFormat format =
        serverPixelFormat(row.bits, row.red, row.green, row.blue, row.littleEndian);
    EXPECT_EQ(format.path, row.path) << row.visual;
    if (row.path != PixelPath::toolkit) {
      EXPECT_EQ(serverPixel(format, row.word), row.pixel) << row.visual;
    }
  }
}

TEST(ServerPixelFormat, ConvertingARowTellsWhichColumnsChanged) {
  for (const ServerPixelFormat& format : {serverPixelFormat(32, 0xFF0000, 0xFF00, 0xFF, true),
                                          serverPixelFormat(32, 0xFF, 0xFF00, 0xFF0000, true),
                                          serverPixelFormat(16, 0xF800, 0x07E0, 0x1F, true)}) {
    std::vector<std::uint32_t> picture(8, 0xFF102030);
    std::vector<std::uint32_t> server(8, 0);
    // The pair is a half-open column range. The zeroed server row differs from the converted
    // picture everywhere, hence 0 to 8.
    EXPECT_EQ(convertRow(format, picture.data(), server.data(), 8), std::make_pair(0, 8));
    const std::vector<std::uint32_t> sent = server;
    const auto unchanged = convertRow(format, picture.data(), server.data(), 8);
    // An empty range is any pair whose first is not below its second; the exact values are left
    // open.
    EXPECT_GE(unchanged.first, unchanged.second) << "a row sent before is no change";
    // Columns 2 and 5 change but one span is reported, 2 to 6, which takes in the unchanged
    // columns 3 and 4.
    picture[2] = picture[5] = 0xFFFFFFFF;
    EXPECT_EQ(convertRow(format, picture.data(), server.data(), 8), std::make_pair(2, 6));
    EXPECT_EQ(server[0], sent[0]);
    EXPECT_NE(server, sent);
  }
}

}  // namespace
}  // namespace taliro::platform
