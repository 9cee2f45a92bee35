/*
 * Opens an X connection, reads the default screen's root, visual, size and depth, and answers
 * where a window or the pointer is. X errors arrive through a process-wide handler that stores the
 * first code in one global; a query clears it, sends its request and then reads it. A broken
 * connection instead sets lost_ through the exit handler, so Xlib calls return and callers have to
 * check lost().
 */
#include "taliro/capture/x11_display.h"

#include <X11/Xutil.h>

#include <cstdlib>
#include <utility>

#include "taliro/capture/bgrx_conversion.h"

namespace taliro::tools::capture {
namespace {

// Xlib reports errors through one process-wide handler; the tool holds one connection at a time, on
// one thread, so the first error since catchErrors() is kept here.
int firstErrorCode = 0;

// Only the first code is kept, as later errors may merely follow from it. Xlib ignores the value
// returned.
int keepFirstError(Display*, XErrorEvent* event) {
  if (firstErrorCode == 0) firstErrorCode = event->error_code;
  return 0;
}

// Xlib's default would print and exit; the recording in progress must still be finished.
int quietIoError(Display*) {
  return 0;
}

// lost is the address of the connection's lost_, so the X11Display must stay at one address while
// the connection is open. Returning from here, where Xlib's default would exit, lets the
// interrupted call return to its caller.
void markLost(Display*, void* lost) {
  *static_cast<bool*>(lost) = true;
}

std::string displayName(const std::string& name) {
  if (!name.empty()) return name;
  const char* environment = std::getenv("DISPLAY");
  return environment ? environment : "";
}

// Depth and storage size differ: a depth of 24 is commonly stored in 32 bits per pixel. Gives 0
// when the server lists no format of this depth.
int bitsPerPixelOf(Display* display, int depth) {
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  int bits = 0;
  for (int i = 0; i < count; ++i) {
    if (formats[i].depth == depth) bits = formats[i].bits_per_pixel;
  }
  if (formats) XFree(formats);
  return bits;
}

}  // namespace

X11Display::X11Display(Display* display, std::string name) : display_(display), name_(std::move(name)) {
  XSetErrorHandler(keepFirstError);
  XSetIOErrorHandler(quietIoError);
  XSetIOErrorExitHandler(display_, markLost, &lost_);
}

X11Display::~X11Display() {
  // After a lost connection Xlib only frees its side.
  XCloseDisplay(display_);
}

Result<std::unique_ptr<X11Display>> X11Display::open(const std::string& requested) {
  const std::string name = displayName(requested);
  if (name.empty()) return makeError("no X display: DISPLAY is not set (or give --display)");
  Display* display = XOpenDisplay(name.c_str());
  if (display == nullptr) return makeError("cannot connect to the X display " + name);
  // From here on the destructor closes the display, also when readScreen() fails.
  std::unique_ptr<X11Display> connection(new X11Display(display, name));
  if (auto error = connection->readScreen()) return *error;
  return connection;
}

std::optional<Error> X11Display::readScreen() {
  const int screen = DefaultScreen(display_);
  root_ = RootWindow(display_, screen);
  visual_ = DefaultVisual(display_, screen);
  screen_ = {0, 0, DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
  depth_ = DefaultDepth(display_, screen);
  if (visual_->c_class != TrueColor) {
    return makeError("the screen of " + name_ +
                     " does not use TrueColor; only 24- and 32-bit TrueColor screens "
                     "can be recorded");
  }
  const platform::ServerPixelFormat format =
      platform::serverPixelFormat(bitsPerPixelOf(display_, depth_), visual_->red_mask, visual_->green_mask,
                                  visual_->blue_mask, ImageByteOrder(display_) == LSBFirst);
  if (auto error = checkSupportedFormat(depth_, format)) return makeError(name_ + ": " + error->what);
  return std::nullopt;
}

void X11Display::catchErrors() {
  firstErrorCode = 0;
}

// Reading the code also clears it, so a second call in a row gives 0.
int X11Display::errorSoFar() {
  return std::exchange(firstErrorCode, 0);
}

int X11Display::errorAfterSync() {
  // False leaves queued events in place; True would throw away a DestroyNotify that the grabber
  // still has to read.
  if (!lost_) XSync(display_, False);
  return errorSoFar();
}

std::optional<ScreenRect> X11Display::windowArea(Window window) {
  XWindowAttributes attributes{};
  catchErrors();
  const Status found = XGetWindowAttributes(display_, window, &attributes);
  if (errorSoFar() != 0 || lost_ || !found) return std::nullopt;
  // The attributes give x and y relative to the parent, which may be a window manager's frame, so
  // only the size is taken from them and the position is translated to the root.
  return windowPosition(window, attributes.width, attributes.height);
}

std::optional<ScreenRect> X11Display::windowPosition(Window window, std::int32_t width, std::int32_t height) {
  int x = 0, y = 0;
  Window child = 0;
  catchErrors();
  const Bool sameScreen = XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child);
  if (errorSoFar() != 0 || lost_ || !sameScreen) return std::nullopt;
  return ScreenRect{x, y, width, height};
}

std::optional<core::PointerPosition> X11Display::pointer() {
  Window rootReturn = 0, child = 0;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned int buttons = 0;
  if (!XQueryPointer(display_, root_, &rootReturn, &child, &rootX, &rootY, &windowX, &windowY, &buttons)) {
    return std::nullopt;
  }
  return core::PointerPosition{rootX, rootY};
}

}  // namespace taliro::tools::capture
