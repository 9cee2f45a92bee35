// The parts of a PipeWire stream's frames that need no desktop: their pixel formats, the damage and the
// cursor metadata beside them. The wlr portal offers no metadata cursor mode, so the cursor metadata is
// tested here alone.
#include <gtest/gtest.h>
#include <spa/buffer/meta.h>
#include <spa/param/video/raw.h>

#include <cstring>
#include <vector>

#include "taliro/capture/bgrx_conversion.h"
#include "taliro/capture/pipewire_cursor.h"
#include "taliro/capture/pipewire_damage.h"
#include "taliro/capture/pipewire_frame_format.h"

namespace taliro::tools::capture {
namespace {

TEST(PipewireFrameFormat, EveryOfferedFormatBecomesBgrxAndNothingElseIsTaken) {
  // One pixel of red 0x11, green 0x22, blue 0x33 in each format's memory order.
  const struct {
    std::uint32_t format;
    std::vector<unsigned char> pixel;
  } rows[] = {
      {SPA_VIDEO_FORMAT_BGRx, {0x33, 0x22, 0x11, 0x00}},
      {SPA_VIDEO_FORMAT_BGRA, {0x33, 0x22, 0x11, 0xFF}},
      {SPA_VIDEO_FORMAT_RGBx, {0x11, 0x22, 0x33, 0x00}},
      {SPA_VIDEO_FORMAT_RGBA, {0x11, 0x22, 0x33, 0x80}},
  };
  ASSERT_EQ(offeredStreamFormats().size(), std::size(rows));
  EXPECT_EQ(offeredStreamFormats().front(), SPA_VIDEO_FORMAT_BGRx);
  for (const auto& row : rows) {
    auto format = pixelFormatOfStream(row.format);
    ASSERT_TRUE(format) << row.format;
    EXPECT_FALSE(checkSupportedFormat(streamDepth, *format));
    unsigned char converted[4] = {};
    convertToBgrx(row.pixel.data(), 4, *format, 1, 1, converted, 4);
    EXPECT_EQ(converted[0], 0x33) << row.format;
    EXPECT_EQ(converted[1], 0x22) << row.format;
    EXPECT_EQ(converted[2], 0x11) << row.format;
    EXPECT_EQ(isBgrx(*format), row.format == SPA_VIDEO_FORMAT_BGRx || row.format == SPA_VIDEO_FORMAT_BGRA);
  }
  for (std::uint32_t other : {SPA_VIDEO_FORMAT_NV12, SPA_VIDEO_FORMAT_RGB, SPA_VIDEO_FORMAT_xRGB,
                              SPA_VIDEO_FORMAT_BGRx_102LE, SPA_VIDEO_FORMAT_UNKNOWN}) {
    EXPECT_FALSE(pixelFormatOfStream(other)) << other;
  }
}

std::vector<std::byte> damageMeta(const std::vector<spa_region>& regions, std::size_t extraBytes = 0) {
  std::vector<std::byte> bytes(1 + regions.size() * sizeof(spa_meta_region) + extraBytes);
  for (std::size_t i = 0; i < regions.size(); ++i) {
    const spa_meta_region entry{regions[i]};
    std::memcpy(bytes.data() + 1 + i * sizeof entry, &entry, sizeof entry);  // off by one: unaligned
  }
  return bytes;
}

TEST(PipewireDamage, RegionsBecomeChangedAreasOfTheRecordedAreaUpToTheFirstEmptyOne) {
  const PixelRect stream{0, 0, 1920, 1080};
  const PixelRect region{100, 50, 640, 480};
  const struct {
    std::vector<spa_region> regions;
    PixelRect crop;
    std::optional<std::vector<PixelRect>> areas;
  } rows[] = {
      {{{{10, 20}, {30, 40}}}, stream, std::vector<PixelRect>{{10, 20, 30, 40}}},
      {{{{10, 20}, {30, 40}}, {{0, 0}, {0, 0}}, {{5, 5}, {5, 5}}},
       stream,
       std::vector<PixelRect>{{10, 20, 30, 40}}},
      // Cut to the region and counted from its corner; wholly outside: left out, but something changed.
      {{{{90, 40}, {20, 20}}, {{0, 0}, {50, 50}}}, region, std::vector<PixelRect>{{0, 0, 10, 10}}},
      {{{{730, 520}, {100, 100}}}, region, std::vector<PixelRect>{{630, 470, 10, 10}}},
      {{{{INT32_MAX, INT32_MAX}, {UINT32_MAX, UINT32_MAX}}}, region, std::vector<PixelRect>{}},
      {{{{INT32_MIN, INT32_MIN}, {UINT32_MAX, UINT32_MAX}}},
       region,
       std::vector<PixelRect>{{0, 0, 640, 480}}},
      {{}, stream, std::nullopt},
      {{{{0, 0}, {0, 9}}}, stream, std::nullopt},
  };
  for (const auto& row : rows) {
    const auto bytes = damageMeta(row.regions);
    EXPECT_EQ(changedAreasFromDamageMeta(std::span(bytes).subspan(1), row.crop), row.areas)
        << row.regions.size();
  }
  // A region cut short by the metadata's end is not read.
  const auto cut = damageMeta({{{1, 1}, {2, 2}}}, sizeof(spa_meta_region) - 1);
  EXPECT_EQ(changedAreasFromDamageMeta(std::span(cut).subspan(1), stream),
            (std::vector<PixelRect>{{1, 1, 2, 2}}));
}

std::vector<std::byte> cursorMeta(std::uint32_t id, std::int32_t x, std::int32_t y, std::size_t size) {
  spa_meta_cursor cursor{};
  cursor.id = id;
  cursor.position = {x, y};
  cursor.hotspot = {3, 4};
  std::vector<std::byte> bytes(size + 1);
  std::memcpy(bytes.data() + 1, &cursor, std::min(size, sizeof cursor));  // off by one: unaligned
  return bytes;
}

TEST(PipewireCursor, ThePointerIsThePositionFromTheRecordedAreasCornerWhenTheMetaHoldsOne) {
  const PixelRect wholeStream{0, 0, 1920, 1080};
  const PixelRect region{100, 50, 640, 480};
  const struct {
    std::uint32_t id;
    std::int32_t x, y;
    std::size_t size;
    PixelRect crop;
    std::optional<core::PointerPosition> pointer;
  } rows[] = {
      {1, 300, 200, sizeof(spa_meta_cursor), wholeStream, core::PointerPosition{300, 200}},
      {1, 300, 200, sizeof(spa_meta_cursor), region, core::PointerPosition{200, 150}},
      {9, 20, 10, sizeof(spa_meta_cursor), region, core::PointerPosition{-80, -40}},  // outside, kept as it is
      {1, INT32_MIN, INT32_MAX, sizeof(spa_meta_cursor), region, core::PointerPosition{INT32_MIN, INT32_MAX - 50}},
      {0, 300, 200, sizeof(spa_meta_cursor), wholeStream, std::nullopt},  // nothing new
      {1, 300, 200, sizeof(spa_meta_cursor) - 1, wholeStream, std::nullopt},
      {1, 300, 200, 0, wholeStream, std::nullopt},
  };
  for (const auto& row : rows) {
    const auto bytes = cursorMeta(row.id, row.x, row.y, row.size);
    const auto pointer = pointerFromCursorMeta(std::span(bytes).subspan(1), row.crop);
    ASSERT_EQ(pointer.has_value(), row.pointer.has_value()) << row.id << " " << row.size;
    if (!pointer) continue;
    EXPECT_EQ(pointer->x, row.pointer->x);
    EXPECT_EQ(pointer->y, row.pointer->y);
  }
}

}  // namespace
}  // namespace taliro::tools::capture
