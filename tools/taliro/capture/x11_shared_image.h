#pragma once
// An XImage in a MIT-SHM segment: the server writes the screen's pixels straight into our memory, so a
// grab costs no copy over the connection. Only the capture folder includes this header.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <memory>

#include "taliro/capture/x11_display.h"

namespace taliro::tools::capture {

class X11SharedImage {
 public:
  // nullptr when the server does not offer the extension or cannot attach the segment (a remote
  // server, another user's server): the caller copies instead.
  static std::unique_ptr<X11SharedImage> create(X11Display& display, std::int32_t width, std::int32_t height);
  ~X11SharedImage();
  X11SharedImage(const X11SharedImage&) = delete;
  X11SharedImage& operator=(const X11SharedImage&) = delete;

  // The screen's pixels at (x, y), the image's size; false when the server refused.
  bool grab(std::int32_t x, std::int32_t y);
  const XImage& image() const { return *image_; }

 private:
  explicit X11SharedImage(X11Display& display) : display_(display) {}

  X11Display& display_;
  XImage* image_ = nullptr;
  XShmSegmentInfo segment_{};
  bool attached_ = false;
};

}  // namespace taliro::tools::capture
