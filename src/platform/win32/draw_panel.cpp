/*
 * Shows a pixel buffer in a child window and reports mouse presses on it to a listener. setImage
 * and imageChanged only mark an area as damaged; the drawing comes later, when WM_PAINT reaches
 * the window procedure, which finds the panel through the window's user data. paint then splits
 * the damaged rectangle into picture and background, and send copies the picture part and adds to
 * totals shared by all panels.
 */
#include <algorithm>

#include "platform/damage_list.h"
#include "platform/win32/native_controls.h"
#include "platform/win32/ui_messages.h"

namespace taliro::platform {
namespace {

UploadCounters sent;

// Paints the visible, damaged part of the panel's kept picture straight from its rows (a top-down
// 32-bit DIB is our 0xAARRGGBB word order), the rest in the window's background. Left presses (and the
// system's double-clicks, which the runtime counts as presses) and right releases go to the listener;
// the hand pointer shows over the panel.
class NativeDrawPanel : public NativeControl, public DrawPanelPeer {
 public:
  NativeDrawPanel(HWND parent, const Rectangle& geometry, ControlListener& listener) : listener_(listener) {
    create(parent, panelClass(), 0, geometry, "");
  }
  // The base destructor leaves the window alone, so it is destroyed here, while the panel's own
  // members still exist.
  ~NativeDrawPanel() override { destroy(); }

  void setGeometry(const Rectangle& client) override { moveTo(client); }
  void setVisible(bool visible) override { show(visible); }
  void setImage(PanelImage image) override {
    image_ = image;
    InvalidateRect(window_, nullptr, FALSE);
  }
  void imageChanged(const Rectangle& area) override {
    const RECT changed{area.x, area.y, area.x + area.width, area.y + area.height};
    InvalidateRect(window_, &changed, FALSE);
  }

 private:
  static const wchar_t* panelClass() {
    // The static's initialiser registers the window class once, on first use, however many panels
    // are made.
    static const wchar_t* name = [] {
      WNDCLASSEXW windowClass{.cbSize = sizeof(WNDCLASSEXW),
                              .style = CS_DBLCLKS,
                              .lpfnWndProc = procedure,
                              .hInstance = GetModuleHandleW(nullptr),
                              .hCursor = LoadCursorW(nullptr, IDC_HAND),
                              .lpszClassName = L"TaliroDrawPanel"};
      RegisterClassExW(&windowClass);
      return windowClass.lpszClassName;
    }();
    return name;
  }

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The downcast holds because this procedure serves only the panel's own window class.
    auto* panel = static_cast<NativeDrawPanel*>(NativeControl::of(window));
    // Messages sent while the window is being created arrive before create has stored the peer,
    // and destroy clears it before DestroyWindow; both kinds get the default handling.
    if (panel == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
      case WM_PAINT:
        panel->paint();
        return 0;
      case WM_ERASEBKGND:
        return 1;  // painted whole by WM_PAINT
      // With CS_DBLCLKS the second press of a quick pair arrives as WM_LBUTTONDBLCLK instead, so
      // both messages must be handled or that press is lost.
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        panel->listener_.pointer(panel->pointerInput(PointerAction::leftDown, lParam));
        return 0;
      case WM_RBUTTONUP:
        panel->listener_.pointer(panel->pointerInput(PointerAction::rightUp, lParam));
        return 0;
      default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
  }

  PointerInput pointerInput(PointerAction action, LPARAM lParam) const {
    // The casts to short keep the sign: 0xFFFB must become -5, not 65531.
    POINT screen{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    // Saved first, because ClientToScreen overwrites the point in place.
    const int x = screen.x, y = screen.y;
    ClientToScreen(window_, &screen);
    return {.action = action,
            .x = x,
            .y = y,
            .screenX = screen.x,
            .screenY = screen.y,
            .timeMs = static_cast<std::uint32_t>(GetMessageTime()),
            .modifiers = keyboardModifiers()};
  }

  void paint() {
    PAINTSTRUCT paint;
    // BeginPaint also marks the damage as handled; without it Windows would keep sending WM_PAINT.
    HDC device = BeginPaint(window_, &paint);
    const Rectangle damaged{paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
                            paint.rcPaint.bottom - paint.rcPaint.top};
    const Rectangle picture =
        image_.pixels != nullptr ? intersection(damaged, {0, 0, image_.width, image_.height}) : Rectangle{};
    // What the picture does not reach shows the window's background.
    HBRUSH background = GetSysColorBrush(COLOR_BTNFACE);
    // With a 100x80 picture and damage of 100x60 at (60,50), right spans x 100 to 160 and y 50 to
    // 110, below spans x 60 to 100 and y 80 to 110, and the picture part is 40x30 at (60,50).
    const RECT right{std::max(damaged.x, image_.width), damaged.y, damaged.x + damaged.width,
                     damaged.y + damaged.height};
    // When the picture is wider than the damage reaches, min ends this strip at the damage's right
    // edge.
    const RECT below{damaged.x, std::max(damaged.y, image_.height), std::min(right.left, right.right),
                     damaged.y + damaged.height};
    // Without pixels the size may still be set, and the two strips would leave a hole, so the
    // whole damage is filled.
    if (isEmpty(picture)) {
      FillRect(device, &paint.rcPaint, background);
    } else {
      FillRect(device, &right, background);
      FillRect(device, &below, background);
      send(device, picture);
    }
    EndPaint(window_, &paint);
  }

  // Only the rows of the area leave the picture, from its first row on.
  void send(HDC device, const Rectangle& area) {
    BITMAPINFO format{};
    format.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                        .biWidth = image_.width,
                        .biHeight = -area.height,
                        .biPlanes = 1,
                        .biBitCount = 32,
                        .biCompression = BI_RGB};
    // Rows are packed, image_.width words each. For the 40x30 area at (60,50) of a 100-wide
    // picture this skips 5000 words; the header then describes 30 rows, and the source x of 60
    // skips the columns on the left.
    const std::uint32_t* firstRow = image_.pixels + static_cast<std::size_t>(area.y) * image_.width;
    SetDIBitsToDevice(device, area.x, area.y, static_cast<DWORD>(area.width), static_cast<DWORD>(area.height),
                      area.x, 0, 0, static_cast<UINT>(area.height), firstRow, &format, DIB_RGB_COLORS);
    // Counts the area's own pixels, not the full rows handed over: 40x30 adds 1200 pixels and 4800
    // bytes.
    const auto pixels = static_cast<std::uint64_t>(area.width) * static_cast<std::uint64_t>(area.height);
    sent.pixels += pixels;
    sent.bytes += pixels * 4;
    ++sent.requests;
  }

  ControlListener& listener_;
  PanelImage image_;
};

}  // namespace

UploadCounters panelUploadCounters() {
  return sent;
}

std::unique_ptr<ControlPeer> createDrawPanel(HWND parent, const Rectangle& geometry,
                                             ControlListener& listener) {
  auto panel = std::make_unique<NativeDrawPanel>(parent, geometry, listener);
  return std::unique_ptr<ControlPeer>(static_cast<DrawPanelPeer*>(panel.release()));
}

}  // namespace taliro::platform
