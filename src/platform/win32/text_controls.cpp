/*
 * Makes the edit box, password box, label and button from one class over the system's stock window
 * classes. createTextControl picks class name and style bits by kind; captions and text go out
 * through widen and come back through narrow. Clicks arrive through command, which the parent
 * window's procedure calls when it gets WM_COMMAND.
 */
#include "platform/win32/native_controls.h"
#include "platform/win32/wide_text.h"

namespace taliro::platform {
namespace {

// An edit box, a password box (one '*' for every character), a label or a button.
class NativeTextControl : public NativeControl, public TextPeer {
 public:
  NativeTextControl(HWND parent, const wchar_t* windowClass, DWORD style, const Rectangle& geometry,
                    std::string_view caption, ControlListener& listener)
      : listener_(listener) {
    create(parent, windowClass, style, geometry, caption);
  }
  ~NativeTextControl() override { destroy(); }

  void setGeometry(const Rectangle& client) override { moveTo(client); }
  void setVisible(bool visible) override { show(visible); }
  void setText(std::string_view utf8) override { SetWindowTextW(window_, widen(utf8).c_str()); }
  std::string text() const override {
    // The reported length leaves out the terminator, so one more character is allocated.
    // GetWindowTextW returns the count it copied, again without the terminator, and the resize
    // trims to that: "abc" takes a buffer of 4 and ends as 3.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(window_, text.data(), static_cast<int>(text.size()))));
    return narrow(text);
  }

  void command(WORD code) override {
    // Edit boxes send WM_COMMAND as well, with codes such as EN_CHANGE, and those are ignored
    // here.
    if (code == BN_CLICKED) listener_.clicked();
  }

  void maskWith(wchar_t mask) { SendMessageW(window_, EM_SETPASSWORDCHAR, mask, 0); }

 private:
  ControlListener& listener_;
};

}  // namespace

std::unique_ptr<ControlPeer> createTextControl(HWND parent, ControlKind kind, const Rectangle& geometry,
                                               std::string_view captionUtf8, ControlListener& listener) {
  constexpr DWORD editStyle = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT;
  switch (kind) {
    case ControlKind::editBox:
      return std::make_unique<NativeTextControl>(parent, L"EDIT", editStyle, geometry, captionUtf8, listener);
    case ControlKind::passwordBox: {
      auto box = std::make_unique<NativeTextControl>(parent, L"EDIT", editStyle | ES_PASSWORD, geometry,
                                                     captionUtf8, listener);
      // ES_PASSWORD alone leaves the mask character to the system, which shows a round dot with
      // themed controls.
      box->maskWith(L'*');
      return box;
    }
    case ControlKind::label:
      return std::make_unique<NativeTextControl>(parent, L"STATIC", SS_LEFT, geometry, captionUtf8, listener);
    case ControlKind::button:
      return std::make_unique<NativeTextControl>(parent, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, geometry,
                                                 captionUtf8, listener);
    default:
      return nullptr;
  }
}

}  // namespace taliro::platform
