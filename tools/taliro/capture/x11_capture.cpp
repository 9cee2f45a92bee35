/*
 * Passes the capture calls on to the X11Grabber it owns, which does the X11 work; open() hands on
 * the grabber's error when there is none.
 */
#include "taliro/capture/x11_capture.h"

#include "taliro/capture/x11_grabber.h"

namespace taliro::tools::capture {

X11Capture::X11Capture(std::unique_ptr<X11Grabber> grabber) : grabber_(std::move(grabber)) {}
// Defaulted here because unique_ptr needs the complete X11Grabber to delete it. A moved-from
// capture holds no grabber, so its size, method and grab() must not be asked for.
X11Capture::X11Capture(X11Capture&&) noexcept = default;
X11Capture& X11Capture::operator=(X11Capture&&) noexcept = default;
X11Capture::~X11Capture() = default;

Result<X11Capture> X11Capture::open(const CaptureTarget& target, CaptureSettings settings) {
  auto grabber = X11Grabber::open(target, settings);
  if (!grabber) return grabber.error();
  return X11Capture(std::move(*grabber));
}

std::int32_t X11Capture::width() const {
  return grabber_->width();
}
std::int32_t X11Capture::height() const {
  return grabber_->height();
}
GrabMethod X11Capture::method() const {
  return grabber_->method();
}
Result<GrabStatus> X11Capture::grab(GrabbedFrame& frame) {
  return grabber_->grab(frame);
}

}  // namespace taliro::tools::capture
