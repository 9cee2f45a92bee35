/*
 * Forwards the public capture interface to the X11 grabber it owns, so that callers need no Xlib;
 * opening passes the grabber's error on unchanged.
 */
#include "taliro/capture/screen_capture.h"

#include "taliro/capture/x11_grabber.h"

namespace taliro::tools::capture {

ScreenCapture::ScreenCapture(std::unique_ptr<X11Grabber> grabber) : grabber_(std::move(grabber)) {}
ScreenCapture::ScreenCapture(ScreenCapture&&) noexcept = default;
ScreenCapture& ScreenCapture::operator=(ScreenCapture&&) noexcept = default;
// The destructor and the moves are defaulted here, where X11Grabber is a complete type; in the
// header, which only declares it, unique_ptr could not delete it.
ScreenCapture::~ScreenCapture() = default;

Result<ScreenCapture> ScreenCapture::open(const CaptureTarget& target, CaptureSettings settings) {
  auto grabber = X11Grabber::open(target, settings);
  if (!grabber) return grabber.error();
  return ScreenCapture(std::move(*grabber));
}

std::int32_t ScreenCapture::width() const {
  return grabber_->width();
}
std::int32_t ScreenCapture::height() const {
  return grabber_->height();
}
GrabMethod ScreenCapture::method() const {
  return grabber_->method();
}
Result<GrabStatus> ScreenCapture::grab(GrabbedFrame& frame) {
  return grabber_->grab(frame);
}

}  // namespace taliro::tools::capture
