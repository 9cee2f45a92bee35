/*
 * Shows known pixels in an X11 window over a connection that each object opens and closes for
 * itself. The constructor maps the window, moveTo, fill and put change it, and destroy removes it,
 * so those three belong before destroy. Xlib only queues requests; the XSync after each group
 * makes sure the server has processed them before another client looks.
 */
#include "support/painted_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>

namespace taliro::test {

PaintedWindow::PaintedWindow(int x, int y, int width, int height, std::uint32_t rgb) {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) throw std::runtime_error("cannot connect to the test's X server");
  XSetWindowAttributes attributes{};
  // The server itself paints this colour when the window is mapped, so no first fill is needed.
  attributes.background_pixel = rgb;
  attributes.override_redirect = True;
  window_ = XCreateWindow(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                          static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                          CWBackPixel | CWOverrideRedirect, &attributes);
  XMapRaised(display_, window_);
  XSync(display_, False);
}

PaintedWindow::~PaintedWindow() {
  destroy();
  XCloseDisplay(display_);
}

void PaintedWindow::moveTo(int x, int y) {
  XMoveWindow(display_, window_, x, y);
  XSync(display_, False);
}

void PaintedWindow::fill(int x, int y, int width, int height, std::uint32_t rgb) {
  GC gc = XCreateGC(display_, window_, 0, nullptr);
  XSetForeground(display_, gc, rgb);
  XFillRectangle(display_, window_, gc, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XFreeGC(display_, gc);
  XSync(display_, False);
}

// rgb must hold at least width * height words. The image uses them in place, with rows of width *
// 4 bytes: a 10 by 3 picture reads 120 bytes.
void PaintedWindow::put(int x, int y, int width, int height, const std::vector<std::uint32_t>& rgb) {
  // A 24-bit TrueColor server takes 0xRRGGBB words as they are; Xlib only reads the data.
  XImage* image = XCreateImage(display_, DefaultVisual(display_, DefaultScreen(display_)), 24, ZPixmap, 0,
                               reinterpret_cast<char*>(const_cast<std::uint32_t*>(rgb.data())),
                               static_cast<unsigned>(width), static_cast<unsigned>(height), 32, width * 4);
  GC gc = XCreateGC(display_, window_, 0, nullptr);
  XPutImage(display_, window_, gc, image, 0, 0, x, y, static_cast<unsigned>(width),
            static_cast<unsigned>(height));
  XFreeGC(display_, gc);
  image->data = nullptr;  // not Xlib's to free
  XDestroyImage(image);
  XSync(display_, False);
}

void PaintedWindow::destroy() {
  // Lets the destructor call this again after a test has already destroyed the window.
  if (window_ == 0) return;
  XDestroyWindow(display_, window_);
  XSync(display_, False);
  window_ = 0;
}

}  // namespace taliro::test
