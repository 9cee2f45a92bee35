#pragma once
// The controls of a Win32 window: each is a child window whose GWLP_USERDATA points at its peer, so the
// top-level window hands it the notifications that arrive in the parent (WM_COMMAND, WM_HSCROLL).
#include <windows.h>

#include <memory>
#include <string_view>

#include "platform/toolkit.h"

namespace taliro::platform {

class NativeControl {
 public:
  virtual ~NativeControl() = default;
  // A notification for this control that arrived in its parent window.
  virtual void command(WORD /*code*/) {}
  virtual void scrolled(WORD /*request*/) {}

  // The peer of a child window, or nullptr for a window that is not one of ours.
  static NativeControl* of(HWND child);

 protected:
  // Makes the child window and ties it to this control.
  HWND create(HWND parent, const wchar_t* windowClass, DWORD style, const Rectangle& geometry,
              std::string_view captionUtf8);
  void destroy();
  void moveTo(const Rectangle& client) const;
  void show(bool visible) const;

  HWND window_ = nullptr;
};

// The shared font of the labels, buttons and edit boxes, made once by prepareToolkit.
HFONT controlFont();

std::unique_ptr<ControlPeer> createScrollBar(HWND parent, bool horizontal, const Rectangle& geometry,
                                             ControlListener& listener);
std::unique_ptr<ControlPeer> createDrawPanel(HWND parent, const Rectangle& geometry,
                                             ControlListener& listener);
std::unique_ptr<ControlPeer> createTextControl(HWND parent, ControlKind kind, const Rectangle& geometry,
                                               std::string_view captionUtf8, ControlListener& listener);

}  // namespace taliro::platform
