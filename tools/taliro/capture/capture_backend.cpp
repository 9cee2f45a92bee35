/*
 * Opens the portal or the X server as a CaptureSource, after refusing targets that the chosen
 * backend cannot take. Every failure comes back as an OpeningFailure whose text is meant for the
 * person at the command line.
 */
#include "taliro/capture/capture_backend.h"

#include "taliro/capture/x11_capture.h"

namespace taliro::tools::capture {
namespace {

// Adds the hint only where the session shows signs of Wayland; elsewhere the text passes
// unchanged.
std::string withX11Hint(std::string what, const DesktopSession& session) {
  const std::string evidence = waylandEvidence(session);
  if (evidence.empty()) return what;
  return what + "; this is a Wayland desktop (" + evidence +
         "), where --backend x11 records XWayland's root window instead, which shows the X programs only and "
         "black where Wayland windows are";
}

}  // namespace

Result<std::unique_ptr<CaptureSource>, OpeningFailure> openCapture(CaptureBackend backend,
                                                                   const CaptureTarget& target,
                                                                   const DesktopSession& session,
                                                                   const PortalOpening& how) {
  if (backend == CaptureBackend::portal) {
    if (!target.display.empty()) {
      return OpeningFailure{"--display names an X display; it needs --backend x11"};
    }
    // Window 0 stands for "pick": the portal takes that and refuses an id, while the X path below
    // does the reverse.
    if (target.kind == TargetKind::window && target.window != 0) {
      return OpeningFailure{
          "--window ID names an X window; on the screencast portal, --window pick lets the "
          "desktop's dialog offer the windows"};
    }
    auto capture = PortalCapture::open(target, how);
    if (!capture) {
      const PortalFailure& failure = capture.error();
      // Someone who cancelled or stopped the opening gets no advice about another backend, and
      // byUser tells the caller so.
      return OpeningFailure{failure.byUser ? failure.what : withX11Hint(failure.what, session),
                            failure.byUser};
    }
    return std::unique_ptr<CaptureSource>(std::move(*capture));
  }
  if (target.kind == TargetKind::window && target.window == 0) {
    return OpeningFailure{"--window pick is for the screencast portal's dialog; on X give the window's id"};
  }
  auto capture = X11Capture::open(target);
  if (!capture) return OpeningFailure{capture.error().what};
  // open gives the capture by value, so it is moved to the heap to be owned through the interface.
  return std::unique_ptr<CaptureSource>(std::make_unique<X11Capture>(std::move(*capture)));
}

}  // namespace taliro::tools::capture
