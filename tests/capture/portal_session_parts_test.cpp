// The parts of the screencast portal's session that need no desktop: request paths and answers, the
// cursor mode asked for, and the pointer read from a stream's cursor metadata. The wlr portal the
// whole-session tests run on offers no metadata cursor mode, so the metadata is tested here alone.
#include <gtest/gtest.h>
#include <spa/buffer/meta.h>

#include <cstring>
#include <set>
#include <vector>

#include "taliro/capture/pipewire_cursor.h"
#include "taliro/capture/portal_cursor_mode.h"
#include "taliro/capture/portal_request.h"

namespace taliro::tools::capture {
namespace {

TEST(PortalRequest, TheAnswerIsAwaitedOnThePathTheCallerAndTokenName) {
  EXPECT_EQ(requestObjectPath(":1.42", "taliro_7_1"),
            "/org/freedesktop/portal/desktop/request/1_42/taliro_7_1");
  EXPECT_EQ(requestObjectPath(":1.2.3", "t"), "/org/freedesktop/portal/desktop/request/1_2_3/t");
  std::set<std::string> tokens;
  for (int i = 0; i < 3; ++i) {
    const std::string token = nextHandleToken();
    EXPECT_EQ(token.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"),
              std::string::npos)
        << token;
    tokens.insert(token);
  }
  EXPECT_EQ(tokens.size(), 3u);
}

TEST(PortalRequest, ACancelledDialogIsTheUsersStopAndAnythingElseIsARefusal) {
  EXPECT_EQ(portalAnswerOf(0), PortalAnswer::accepted);
  EXPECT_EQ(portalAnswerOf(1), PortalAnswer::cancelled);
  EXPECT_EQ(portalAnswerOf(2), PortalAnswer::failed);
  EXPECT_EQ(portalAnswerOf(77), PortalAnswer::failed);
  EXPECT_EQ(refusedDialog("Start", PortalAnswer::cancelled).what,
            "the screen sharing dialog was cancelled; nothing was written");
  EXPECT_EQ(refusedDialog("SelectSources", PortalAnswer::failed).what,
            "the desktop's screencast portal refused SelectSources; nothing was written");
}

TEST(PortalCursorMode, MetadataWhereOfferedElseHiddenWithANoticeNeverEmbedded) {
  const struct {
    std::uint32_t available;
    std::optional<std::uint32_t> mode;
    bool notice;
  } rows[] = {
      {cursorModeHidden | cursorModeEmbedded | cursorModeMetadata, cursorModeMetadata, false},
      {cursorModeMetadata, cursorModeMetadata, false},
      {cursorModeHidden | cursorModeEmbedded, cursorModeHidden, true},  // the wlr portal
      {cursorModeEmbedded, std::nullopt, true},
      {0, std::nullopt, true},  // a portal before cursor modes
  };
  for (const auto& row : rows) {
    const CursorModeChoice choice = chooseCursorMode(row.available);
    EXPECT_EQ(choice.mode, row.mode) << row.available;
    EXPECT_EQ(!choice.notice.empty(), row.notice) << row.available;
  }
  EXPECT_EQ(
      chooseCursorMode(cursorModeHidden).notice,
      "the desktop's screencast portal does not say where the pointer is; the recording keeps it at 0,0");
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
    std::optional<PointerPosition> pointer;
  } rows[] = {
      {1, 300, 200, sizeof(spa_meta_cursor), wholeStream, PointerPosition{300, 200}},
      {1, 300, 200, sizeof(spa_meta_cursor), region, PointerPosition{200, 150}},
      {9, 20, 10, sizeof(spa_meta_cursor), region, PointerPosition{-80, -40}},  // outside, kept as it is
      {1, INT32_MIN, INT32_MAX, sizeof(spa_meta_cursor), region, PointerPosition{INT32_MIN, INT32_MAX - 50}},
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
