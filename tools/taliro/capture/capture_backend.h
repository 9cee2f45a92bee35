#pragma once
// Opens the capture backend chosen for the desktop, behind the one capture interface.
#include <memory>
#include <string>

#include "platform/result.h"
#include "taliro/capture/capture_source.h"
#include "taliro/capture/capture_target.h"
#include "taliro/capture/desktop_session.h"
#include "taliro/capture/portal_capture.h"

namespace taliro::tools::capture {

struct OpeningFailure {
  std::string what;
  bool byUser = false;  // the screen sharing dialog was cancelled, or a stop signal came while it was up
};

// The X backend checks the target against its screen; the portal backend asks the desktop (how says
// what it needs). A portal failure on a Wayland desktop also says what --backend x11 would record.
Result<std::unique_ptr<CaptureSource>, OpeningFailure> openCapture(CaptureBackend backend,
                                                                   const CaptureTarget& target,
                                                                   const DesktopSession& session,
                                                                   const PortalOpening& how);

}  // namespace taliro::tools::capture
