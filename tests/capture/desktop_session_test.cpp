#include "taliro/capture/desktop_session.h"

#include <gtest/gtest.h>

namespace taliro::tools::capture {
namespace {

TEST(DesktopSession, AWaylandDesktopIsRecordedThroughThePortalUnlessTheXServerIsAskedFor) {
  const struct {
    DesktopSession session;
    std::optional<CaptureBackend> asked;
    CaptureBackend chosen;
    std::string evidence;
  } rows[] = {
      {{"", ""}, std::nullopt, CaptureBackend::x11, ""},
      {{"", "x11"}, std::nullopt, CaptureBackend::x11, ""},
      {{"", "tty"}, std::nullopt, CaptureBackend::x11, ""},
      {{"wayland-0", ""}, std::nullopt, CaptureBackend::portal, "WAYLAND_DISPLAY=wayland-0"},
      // A compositor's own variable wins over the session type.
      {{"wayland-1", "x11"}, std::nullopt, CaptureBackend::portal, "WAYLAND_DISPLAY=wayland-1"},
      {{"", "wayland"}, std::nullopt, CaptureBackend::portal, "XDG_SESSION_TYPE=wayland"},
      {{"wayland-0", "wayland"}, CaptureBackend::x11, CaptureBackend::x11, "WAYLAND_DISPLAY=wayland-0"},
      {{"", ""}, CaptureBackend::portal, CaptureBackend::portal, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.session.waylandDisplay + "/" + row.session.sessionType);
    EXPECT_EQ(chooseBackend(row.asked, row.session), row.chosen);
    EXPECT_EQ(waylandEvidence(row.session), row.evidence);
    EXPECT_EQ(isWayland(row.session), !row.evidence.empty());
  }
}

TEST(DesktopSession, TheBackendIsNamedAsTheOptionTakesIt) {
  EXPECT_EQ(*parseBackend("x11"), CaptureBackend::x11);
  EXPECT_EQ(*parseBackend("portal"), CaptureBackend::portal);
  for (const char* wrong : {"", "X11", "wayland", "portal "}) {
    auto backend = parseBackend(wrong);
    ASSERT_FALSE(backend) << wrong;
    EXPECT_EQ(backend.error().what, "--backend needs x11 or portal");
  }
}

}  // namespace
}  // namespace taliro::tools::capture
