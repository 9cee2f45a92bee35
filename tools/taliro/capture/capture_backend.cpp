#include "taliro/capture/capture_backend.h"

#include "taliro/capture/x11_capture.h"

namespace taliro::tools::capture {
namespace {

Error portalUnavailable(const DesktopSession& session) {
  const std::string evidence = waylandEvidence(session);
  const std::string desktop = evidence.empty() ? "" : "this is a Wayland desktop (" + evidence + "), and ";
  return makeError(desktop +
                   "recording through the desktop's screencast portal is not supported yet; --backend x11 "
                   "records XWayland's root window instead, which shows the X programs only and black where "
                   "Wayland windows are");
}

}  // namespace

Result<std::unique_ptr<CaptureSource>> openCapture(CaptureBackend backend, const CaptureTarget& target,
                                                   const DesktopSession& session) {
  if (backend == CaptureBackend::portal) return portalUnavailable(session);
  auto capture = X11Capture::open(target);
  if (!capture) return capture.error();
  return std::unique_ptr<CaptureSource>(std::make_unique<X11Capture>(std::move(*capture)));
}

}  // namespace taliro::tools::capture
