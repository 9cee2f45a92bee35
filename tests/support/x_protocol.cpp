/*
 * Sends requests to the X server and reads its state directly. Each public function opens its own
 * connection, does one job and lets the handle close it, so nothing is shared between calls and
 * DISPLAY must already name a running server. Without a connection the queries give an empty or
 * false result and the requests do nothing.
 */
#include "support/x_protocol.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <bit>
#include <cstdlib>
#include <memory>

namespace taliro::test {
namespace {

using DisplayHandle = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

// The handle may be null, and its deleter then does not run; callers test it before their first
// request.
DisplayHandle openDisplay() {
  return DisplayHandle(XOpenDisplay(nullptr), &XCloseDisplay);
}

Window windowId(const std::string& window) {
  return static_cast<Window>(std::strtoul(window.c_str(), nullptr, 10));
}

// A channel of a pixel at 8 bits: its own bits repeated into the low ones (5 bits 10110 give 10110101).
std::uint32_t channel8(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  // Copies are appended until at least 8 bits stand in wide, then the surplus low bits are
  // dropped: 6 bits 100001 become 100001100001, total is 12, and the shift by 4 leaves 10000110.
  // An 8-bit channel takes one pass and no shift.
  const int bits = std::popcount(mask);
  std::uint32_t value = static_cast<std::uint32_t>((pixel & mask) >> std::countr_zero(mask));
  std::uint32_t wide = 0;
  for (int have = 0; have < 8; have += bits) wide = (wide << bits) | value;
  const int total = ((8 + bits - 1) / bits) * bits;
  return (wide >> (total - 8)) & 0xFF;
}

}  // namespace

std::vector<std::uint32_t> windowPixels(unsigned long window, int width, int height) {
  const DisplayHandle display = openDisplay();
  if (!display) return {};
  XImage* image = XGetImage(display.get(), static_cast<Window>(window), 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The pixel layout depends on the server's visual, so the channels are found through the
      // image's own masks. The pixel at (x, y) ends up at index y * width + x.
      const unsigned long pixel = XGetPixel(image, x, y);
      pixels.push_back((channel8(pixel, image->red_mask) << 16) | (channel8(pixel, image->green_mask) << 8) |
                       channel8(pixel, image->blue_mask));
    }
  }
  XDestroyImage(image);
  return pixels;
}

void requestWindowClose(const std::string& window) {
  const DisplayHandle display = openDisplay();
  if (!display) return;
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = windowId(window);
  message.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
  message.xclient.format = 32;
  message.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
  message.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  XSendEvent(display.get(), windowId(window), False, NoEventMask, &message);
  XSync(display.get(), False);
}

bool stackedAbove(const std::string& a, const std::string& b) {
  const DisplayHandle display = openDisplay();
  if (!display) return false;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display.get(), DefaultRootWindow(display.get()), &root, &parent, &children, &count) == 0)
    return false;
  // Bottom first.
  int atA = -1, atB = -1;
  for (unsigned int i = 0; i < count; ++i) {
    // Only direct children of the root are compared; a window that is not among them keeps index
    // -1, which makes the answer false.
    if (children[i] == windowId(a)) atA = static_cast<int>(i);
    if (children[i] == windowId(b)) atB = static_cast<int>(i);
  }
  XFree(children);
  return atA >= 0 && atB >= 0 && atA > atB;
}

void bindSpareKeyTo(char32_t character) {
  const DisplayHandle display = openDisplay();
  if (!display) return;
  int lowest = 0, highest = 0, perCode = 0;
  XDisplayKeycodes(display.get(), &lowest, &highest);
  KeySym* map =
      XGetKeyboardMapping(display.get(), static_cast<KeyCode>(lowest), highest - lowest + 1, &perCode);
  if (map == nullptr) return;
  // A code is spare when all its perCode entries are NoSymbol; with lowest 8 and perCode 7, code
  // 10 owns entries 14 to 20. If no code is spare, the mapping stays as it is.
  for (int code = highest; code >= lowest; --code) {
    bool spare = true;
    for (int i = 0; i < perCode; ++i) spare = spare && map[(code - lowest) * perCode + i] == NoSymbol;
    if (!spare) continue;
    KeySym symbol = 0x1000000 + static_cast<KeySym>(character);  // the keysym of a Unicode character
    XChangeKeyboardMapping(display.get(), code, 1, &symbol, 1);
    break;
  }
  XFree(map);
  XSync(display.get(), False);
}

std::string pointerShapeName() {
  const DisplayHandle display = openDisplay();
  if (!display) return {};
  XFixesCursorImage* image = XFixesGetCursorImage(display.get());
  if (image == nullptr) return {};
  // Copied before XFree, because the name lies in the block that is freed.
  std::string name = image->name != nullptr ? image->name : "";
  XFree(image);
  return name;
}

}  // namespace taliro::test
