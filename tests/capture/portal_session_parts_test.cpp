// The parts of the screencast portal's session that need no desktop: request paths and answers, and the
// cursor mode asked for.
#include <gtest/gtest.h>

#include <set>

#include "taliro/capture/portal_cursor_mode.h"
#include "taliro/capture/portal_request.h"

namespace taliro::tools::capture {
namespace {

// Passes plain values to free functions and compares what they return, so neither a bus nor a
// portal has to run. It follows a request through its stages: the path its answer arrives on, the
// meaning of the answer's code with the text shown for a refusal, and the cursor mode chosen from
// the portal's bit mask.
TEST(PortalRequest, TheAnswerIsAwaitedOnThePathTheCallerAndTokenName) {
  // The leading colon is dropped and dots become underscores, so :1.42 gives 1_42; the second
  // name, with two dots, shows that the replacing does not stop at the first.
  EXPECT_EQ(requestObjectPath(":1.42", "taliro_7_1"),
            "/org/freedesktop/portal/desktop/request/1_42/taliro_7_1");
  EXPECT_EQ(requestObjectPath(":1.2.3", "t"), "/org/freedesktop/portal/desktop/request/1_2_3/t");
  std::set<std::string> tokens;
  for (int i = 0; i < 3; ++i) {
    const std::string token = nextHandleToken();
    // A D-Bus object path element may hold only these characters, and the token becomes the last
    // element of the path.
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
  // A code beyond the known ones counts as failed, so it cannot pass for a grant or for the user's
  // own cancel.
  EXPECT_EQ(portalAnswerOf(77), PortalAnswer::failed);
  EXPECT_EQ(refusedDialog("Start", PortalAnswer::cancelled).what,
            "the screen sharing dialog was cancelled; nothing was written");
  EXPECT_EQ(refusedDialog("SelectSources", PortalAnswer::failed).what,
            "the desktop's screencast portal refused SelectSources; nothing was written");
}

TEST(PortalCursorMode, MetadataWhereOfferedElseHiddenWithANoticeNeverEmbedded) {
  const struct {
    std::uint32_t available;
    // Empty when neither metadata nor hidden is offered, even if embedded is.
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

}  // namespace
}  // namespace taliro::tools::capture
