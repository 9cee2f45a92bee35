#pragma once
// Opens the capture backend chosen for the desktop, behind the one capture interface.
#include <memory>

#include "platform/result.h"
#include "taliro/capture/capture_source.h"
#include "taliro/capture/capture_target.h"
#include "taliro/capture/desktop_session.h"

namespace taliro::tools::capture {

// The X backend checks the target against its screen. The portal backend is not there yet: its
// error says what the desktop is and that --backend x11 records XWayland's root, and what that shows.
Result<std::unique_ptr<CaptureSource>> openCapture(CaptureBackend backend, const CaptureTarget& target,
                                                   const DesktopSession& session);

}  // namespace taliro::tools::capture
