/*
 * Reads the session's environment variables once into a DesktopSession and derives the backend
 * from that value, so the later decisions depend on their arguments alone.
 */
#include "taliro/capture/desktop_session.h"

#include <cstdlib>

namespace taliro::tools::capture {
namespace {

// An unset variable and an empty one both become "", since a std::string must not be made from
// null.
std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

DesktopSession desktopSessionFromEnvironment() {
  return {environmentValue("WAYLAND_DISPLAY"), environmentValue("XDG_SESSION_TYPE")};
}

bool isWayland(const DesktopSession& session) {
  return !waylandEvidence(session).empty();
}

std::string waylandEvidence(const DesktopSession& session) {
  // A named Wayland display is enough by itself, even if the session type says otherwise.
  if (!session.waylandDisplay.empty()) return "WAYLAND_DISPLAY=" + session.waylandDisplay;
  if (session.sessionType == "wayland") return "XDG_SESSION_TYPE=wayland";
  return "";
}

Result<CaptureBackend> parseBackend(std::string_view text) {
  if (text == "x11") return CaptureBackend::x11;
  if (text == "portal") return CaptureBackend::portal;
  return makeError("--backend needs x11 or portal");
}

CaptureBackend chooseBackend(std::optional<CaptureBackend> asked, const DesktopSession& session) {
  if (asked) return *asked;
  return isWayland(session) ? CaptureBackend::portal : CaptureBackend::x11;
}

}  // namespace taliro::tools::capture
