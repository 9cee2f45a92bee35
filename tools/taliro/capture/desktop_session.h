#pragma once
// Which desktop the recorder runs on, as the environment says, and so which capture backend records
// it. On a Wayland desktop the X server (XWayland, where DISPLAY is set) holds only the X programs'
// windows: its root shows black wherever a Wayland window is, so it is recorded only when asked for.
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace taliro::tools::capture {

enum class CaptureBackend { x11, portal };

struct DesktopSession {
  std::string waylandDisplay;  // $WAYLAND_DISPLAY
  std::string sessionType;     // $XDG_SESSION_TYPE
};

DesktopSession desktopSessionFromEnvironment();

bool isWayland(const DesktopSession& session);

// What the environment showed to be Wayland, such as "WAYLAND_DISPLAY=wayland-0"; empty when nothing.
std::string waylandEvidence(const DesktopSession& session);

// "x11" or "portal", as --backend takes it.
Result<CaptureBackend> parseBackend(std::string_view text);

// The backend asked for, else the portal on a Wayland desktop and the X server elsewhere.
CaptureBackend chooseBackend(std::optional<CaptureBackend> asked, const DesktopSession& session);

}  // namespace taliro::tools::capture
