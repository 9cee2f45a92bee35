#include "support/x_protocol.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdlib>
#include <memory>

namespace taliro::test {
namespace {

using DisplayHandle = std::unique_ptr<Display, decltype(&XCloseDisplay)>;

DisplayHandle openDisplay() {
  return DisplayHandle(XOpenDisplay(nullptr), &XCloseDisplay);
}

Window windowId(const std::string& window) {
  return static_cast<Window>(std::strtoul(window.c_str(), nullptr, 10));
}

}  // namespace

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
  std::string name = image->name != nullptr ? image->name : "";
  XFree(image);
  return name;
}

}  // namespace taliro::test
