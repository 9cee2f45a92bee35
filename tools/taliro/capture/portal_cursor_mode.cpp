#include "taliro/capture/portal_cursor_mode.h"

namespace taliro::tools::capture {

CursorModeChoice chooseCursorMode(std::uint32_t availableModes) {
  if (availableModes & cursorModeMetadata) return {cursorModeMetadata, ""};
  const std::string notice =
      "the desktop's screencast portal does not say where the pointer is; the recording keeps it at 0,0";
  // Without the hidden bit the portal's own default (hidden, on the portals seen) is left to it.
  if (availableModes & cursorModeHidden) return {cursorModeHidden, notice};
  return {std::nullopt, notice};
}

}  // namespace taliro::tools::capture
