#include "platform/win32/native_controls.h"

#include "platform/win32/wide_text.h"

namespace taliro::platform {

NativeControl* NativeControl::of(HWND child) {
  return child != nullptr ? reinterpret_cast<NativeControl*>(GetWindowLongPtrW(child, GWLP_USERDATA))
                          : nullptr;
}

HWND NativeControl::create(HWND parent, const wchar_t* windowClass, DWORD style, const Rectangle& geometry,
                           std::string_view captionUtf8) {
  window_ = CreateWindowExW(
      0, windowClass, widen(captionUtf8).c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, geometry.x,
      geometry.y, geometry.width, geometry.height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window_ == nullptr) return nullptr;
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(controlFont()), FALSE);
  // Added later, drawn under the earlier ones: the draw panel, added last, never covers the scroll bars.
  SetWindowPos(window_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return window_;
}

// The runtime deletes the controls before their window; a child whose window went first is gone already.
void NativeControl::destroy() {
  if (window_ == nullptr || !IsWindow(window_)) return;
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
  window_ = nullptr;
}

void NativeControl::moveTo(const Rectangle& client) const {
  MoveWindow(window_, client.x, client.y, client.width, client.height, TRUE);
}

void NativeControl::show(bool visible) const {
  ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE);
}

}  // namespace taliro::platform
