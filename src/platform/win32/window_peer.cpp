/*
 * Wraps a top-level system window as a WindowPeer and turns its messages into listener calls. The
 * constructor creates the window and then stores the peer in its user data, where procedure finds
 * it again. Window events go to the listener, while command and scroll messages go to the
 * NativeControl that sent them. The client rectangle last written or reported is kept in
 * reported_, which is how the echo of the program's own changes is told from a change by the user.
 */
#include <windows.h>
#include <windowsx.h>

#include "platform/toolkit.h"
#include "platform/win32/native_controls.h"
#include "platform/win32/ui_messages.h"
#include "platform/win32/wide_text.h"

namespace taliro::platform {
namespace {

// Used both to measure the frame and to create the window; the two must agree or client areas come
// out the wrong size.
constexpr DWORD windowExStyle = 0;

DWORD windowStyle(bool resizable) {
  constexpr DWORD fixed = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  return resizable ? fixed | WS_THICKFRAME | WS_MAXIMIZEBOX : fixed;
}

// Grows an empty client rectangle into the bare frame. If the edges come back as -8, -31, 8 and 8,
// the result is left 8, top 31, width 16 and height 39, so width and height cover both sides
// together.
WindowFrame frameOf(DWORD style) {
  RECT outer{0, 0, 0, 0};
  AdjustWindowRectEx(&outer, style, FALSE, windowExStyle);
  return {.left = -outer.left,
          .top = -outer.top,
          .width = outer.right - outer.left,
          .height = outer.bottom - outer.top};
}

// A top-level window of the system's own frame. Sizes and places written by the program are reported by
// the runtime itself; the peer reports only what the user changed.
class NativeWindowPeer : public WindowPeer {
 public:
  NativeWindowPeer(const WindowStyle& style, WindowListener& listener)
      : listener_(listener),
        style_(windowStyle(style.resizable)),
        frame_(frameOf(style_)),
        escCloses_(style.escCloses),
        reported_(style.client) {
    // The style gives the client area but the system wants the outer rectangle, so the corner
    // moves out by the frame's left and top and the size grows by its full width and height.
    window_ = CreateWindowExW(windowExStyle, windowClass(), widen(style.titleUtf8).c_str(), style_,
                              style.client.x - frame_.left, style.client.y - frame_.top,
                              style.client.width + frame_.width, style.client.height + frame_.height, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    // Messages sent during creation, such as WM_CREATE, find no peer yet and get the default
    // handling.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  // May run inside the window's own close message: nothing touches the peer once it returns.
  ~NativeWindowPeer() override {
    // Cleared first because DestroyWindow sends more messages, which would otherwise reach a peer
    // that is being destroyed.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }

  void setTitle(std::string_view utf8) override { SetWindowTextW(window_, widen(utf8).c_str()); }
  Rectangle clientArea() const override {
    RECT client{};
    GetClientRect(window_, &client);
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    return {origin.x, origin.y, client.right, client.bottom};
  }
  void resizeClient(int width, int height) override {
    // Noted before SetWindowPos, which sends WM_SIZE before it returns: sized then sees equal
    // numbers and stays silent. If the system settles on another size, the numbers differ and the
    // listener is told.
    reported_.width = width;
    reported_.height = height;
    SetWindowPos(window_, nullptr, 0, 0, width + frame_.width, height + frame_.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  void moveClient(int x, int y) override {
    reported_.x = x;
    reported_.y = y;
    SetWindowPos(window_, nullptr, x - frame_.left, y - frame_.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // A window opens with the keyboard focus in its first edit box, so the user can type at once.
  void show() override {
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      wchar_t name[8] = {};
      GetClassNameW(child, name, 8);
      // The controls are created as "EDIT" but the system names the class "Edit", hence the
      // comparison without case. A longer name cut to seven characters still cannot match.
      if (lstrcmpiW(name, L"Edit") == 0) {
        SetFocus(child);
        break;
      }
    }
  }
  void setEnabled(bool enabled) override { EnableWindow(window_, enabled); }
  bool enabled() const override { return IsWindowEnabled(window_) != FALSE; }
  int dotsPerInch() const override { return screenDotsPerInch(); }
  std::uintptr_t nativeHandle() const override { return reinterpret_cast<std::uintptr_t>(window_); }

  std::unique_ptr<ControlPeer> addControl(ControlKind kind, const Rectangle& geometry,
                                          std::string_view captionUtf8, ControlListener& listener) override {
    switch (kind) {
      case ControlKind::hScrollBar:
      case ControlKind::vScrollBar:
        return createScrollBar(window_, kind == ControlKind::hScrollBar, geometry, listener);
      case ControlKind::drawPanel:
        return createDrawPanel(window_, geometry, listener);
      default:
        return createTextControl(window_, kind, geometry, captionUtf8, listener);
    }
  }

 private:
  static const wchar_t* windowClass() {
    // The initialiser runs once, so the class is registered with the first window and shared by
    // later ones. The returned name is a string literal and outlives the local structure.
    static const wchar_t* name = [] {
      WNDCLASSEXW windowClass{.cbSize = sizeof(WNDCLASSEXW),
                              .lpfnWndProc = procedure,
                              .hInstance = GetModuleHandleW(nullptr),
                              .hCursor = LoadCursorW(nullptr, IDC_ARROW),
                              .hbrBackground = GetSysColorBrush(COLOR_BTNFACE),
                              .lpszClassName = L"taliro-player"};
      RegisterClassExW(&windowClass);
      return windowClass.lpszClassName;
    }();
    return name;
  }

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* peer = reinterpret_cast<NativeWindowPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (peer == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
      // Not passed to DefWindowProcW, which would destroy the window at once; whether it closes is
      // up to the listener.
      case WM_CLOSE:
        peer->listener_.closeRequested();  // may delete the peer
        return 0;
      case escapePressedMessage:
        // The message is sent by dispatch and is not input, so the system does not hold it back
        // from a disabled window. The check does.
        if (peer->escCloses_ && IsWindowEnabled(window)) peer->listener_.closeRequested();
        return 0;
      case WM_SIZE:
        // Minimising reports a size of 0 by 0. Skipping it keeps reported_ intact, so restoring
        // the old size is no change either.
        if (wParam != SIZE_MINIMIZED) peer->sized(LOWORD(lParam), HIWORD(lParam));
        return 0;
      case WM_MOVE:
        // The signed macros matter on a monitor left of or above the primary one: LOWORD would
        // turn -100 into 65436.
        peer->moved(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
      case WM_MOUSEWHEEL:
        peer->listener_.wheelTurned(GET_WHEEL_DELTA_WPARAM(wParam), keyboardModifiers());
        return 0;
      case WM_COMMAND:
        if (NativeControl* control = NativeControl::of(reinterpret_cast<HWND>(lParam)))
          control->command(HIWORD(wParam));
        return 0;
      case WM_HSCROLL:
      case WM_VSCROLL:
        if (NativeControl* control = NativeControl::of(reinterpret_cast<HWND>(lParam)))
          control->scrolled(LOWORD(wParam));
        return 0;
      default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
  }

  // reported_ is updated before the listener is called, because the listener may answer with
  // resizeClient, whose newer numbers must not be overwritten afterwards.
  void sized(int width, int height) {
    if (width == reported_.width && height == reported_.height) return;
    reported_.width = width;
    reported_.height = height;
    listener_.clientResized(width, height);
  }
  void moved(int x, int y) {
    if (x == reported_.x && y == reported_.y) return;
    reported_.x = x;
    reported_.y = y;
    listener_.clientMoved(x, y);
  }

  WindowListener& listener_;
  // Must stay declared before frame_, whose initialiser reads it.
  DWORD style_;
  WindowFrame frame_;
  bool escCloses_;
  Rectangle reported_;
  HWND window_ = nullptr;
};

class NativePeers : public PeerFactory {
 public:
  std::unique_ptr<WindowPeer> createWindowPeer(const WindowStyle& style, WindowListener& listener) override {
    return std::make_unique<NativeWindowPeer>(style, listener);
  }
  // Without the qualifier the call would find this method and recurse without end.
  Rectangle primaryScreen() const override { return platform::primaryScreen(); }
  WindowFrame windowFrame(bool resizable) const override { return frameOf(windowStyle(resizable)); }
};

// Paints just the areas already marked invalid, children included; returning TRUE moves the
// enumeration on to the next window.
BOOL CALLBACK paintNow(HWND window, LPARAM) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  return TRUE;
}

}  // namespace

PeerFactory& toolkitPeers() {
  static NativePeers peers;
  return peers;
}

void flushDrawing() {
  // Covers the calling thread's windows only, so it has to run on the UI thread. GdiFlush then
  // sends out that thread's batched drawing calls.
  EnumThreadWindows(GetCurrentThreadId(), paintNow, 0);
  GdiFlush();
}

}  // namespace taliro::platform
