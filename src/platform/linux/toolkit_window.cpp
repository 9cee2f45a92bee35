#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/x.H>

#include "platform/linux/disabled_windows.h"
#include "platform/linux/draw_panel_widget.h"
#include "platform/linux/scroll_bar_widget.h"
#include "platform/linux/text_controls.h"
#include "platform/toolkit.h"
#include "platform/linux/toolkit_modifiers.h"

namespace taliro::platform {
namespace {

constexpr const char* windowClass = "taliro-player";

class ToolkitWindow : public Fl_Double_Window {
 public:
  ToolkitWindow(const WindowStyle& style, WindowListener& listener)
      : Fl_Double_Window(style.client.x, style.client.y, style.client.width, style.client.height),
        listener_(listener),
        escCloses_(style.escCloses),
        reportedWidth_(style.client.width),
        reportedHeight_(style.client.height),
        reportedX_(style.client.x),
        reportedY_(style.client.y) {
    copy_label(style.titleUtf8.c_str());
    xclass(windowClass);
    callback([](Fl_Widget*, void* self) { static_cast<ToolkitWindow*>(self)->closeRequested(); }, this);
    if (style.resizable) {
      size_range(1, 1);
    } else {
      size_range(style.client.width, style.client.height, style.client.width, style.client.height);
    }
    end();
  }

  // Sizes written by the program are reported by the runtime itself, before the write returns; the peer
  // reports only what the user or the window manager changed.
  void resizeQuietly(int newX, int newY, int newWidth, int newHeight) {
    reportedX_ = newX;
    reportedY_ = newY;
    reportedWidth_ = newWidth;
    reportedHeight_ = newHeight;
    Fl_Double_Window::resize(newX, newY, newWidth, newHeight);
  }

  void resize(int newX, int newY, int newWidth, int newHeight) override {
    Fl_Double_Window::resize(newX, newY, newWidth, newHeight);
    if (newX != reportedX_ || newY != reportedY_) {
      reportedX_ = newX;
      reportedY_ = newY;
      listener_.clientMoved(newX, newY);
    }
    if (newWidth != reportedWidth_ || newHeight != reportedHeight_) {
      reportedWidth_ = newWidth;
      reportedHeight_ = newHeight;
      listener_.clientResized(newWidth, newHeight);
    }
  }

  int handle(int event) override {
    if (event == FL_MOUSEWHEEL && Fl::event_dy() != 0) {
      // The toolkit counts notches toward the user as positive.
      listener_.wheelTurned(-Fl::event_dy() * 120, currentModifiers());
      return 1;
    }
    return Fl_Double_Window::handle(event);
  }

 private:
  // The toolkit sends Esc and the close box through the same callback. A disabled window ignores both.
  void closeRequested() {
    const bool escape = Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape;
    if ((escape && !escCloses_) || !windowEnabled(*this)) return;
    listener_.closeRequested();
  }

  WindowListener& listener_;
  bool escCloses_;
  int reportedWidth_;
  int reportedHeight_;
  int reportedX_;
  int reportedY_;
};

class ToolkitWindowPeer : public WindowPeer {
 public:
  ToolkitWindowPeer(const WindowStyle& style, WindowListener& listener)
      : window_(new ToolkitWindow(style, listener)) {}
  // The window may be closing from inside its own callback, so the toolkit deletes it when that is safe.
  ~ToolkitWindowPeer() override {
    setWindowEnabled(*window_, true);
    window_->hide();
    Fl::delete_widget(window_);
  }

  void setTitle(std::string_view utf8) override { window_->copy_label(std::string(utf8).c_str()); }
  Rectangle clientArea() const override { return {window_->x(), window_->y(), window_->w(), window_->h()}; }
  void resizeClient(int width, int height) override {
    window_->resizeQuietly(window_->x(), window_->y(), width, height);
  }
  void moveClient(int x, int y) override { window_->resizeQuietly(x, y, window_->w(), window_->h()); }
  // A window opens with the keyboard focus in its first edit box, so the user can type at once.
  void show() override {
    window_->show();
    for (int i = 0; i < window_->children(); ++i) {
      if (dynamic_cast<Fl_Input*>(window_->child(i)) != nullptr && window_->child(i)->take_focus()) break;
    }
  }
  // Only input is refused: a disabled window looks as it did.
  void setEnabled(bool enabled) override { setWindowEnabled(*window_, enabled); }
  bool enabled() const override { return windowEnabled(*window_); }
  int dotsPerInch() const override { return screenDotsPerInch(); }
  std::uintptr_t nativeHandle() const override {
    return window_->shown() ? static_cast<std::uintptr_t>(fl_xid(window_))
                            : reinterpret_cast<std::uintptr_t>(window_);
  }

  std::unique_ptr<ControlPeer> addControl(ControlKind kind, const Rectangle& geometry,
                                          std::string_view captionUtf8, ControlListener& listener) override {
    window_->begin();
    std::unique_ptr<ControlPeer> peer;
    switch (kind) {
      case ControlKind::hScrollBar:
      case ControlKind::vScrollBar: {
        auto* bar = new ScrollBarWidget(kind == ControlKind::hScrollBar, geometry, listener);
        peer.reset(static_cast<ScrollBarPeer*>(bar));
        break;
      }
      case ControlKind::drawPanel: {
        auto* panel = new DrawPanelWidget(geometry, listener);
        peer.reset(static_cast<DrawPanelPeer*>(panel));
        // Drawn first, so that the scroll bars stay on top of a panel larger than the window.
        window_->insert(*panel, 0);
        break;
      }
      default:
        peer = createTextControl(kind, geometry, captionUtf8, listener);
        break;
    }
    window_->end();
    return peer;
  }

 private:
  ToolkitWindow* window_;
};

class ToolkitPeers : public PeerFactory {
 public:
  std::unique_ptr<WindowPeer> createWindowPeer(const WindowStyle& style, WindowListener& listener) override {
    return std::make_unique<ToolkitWindowPeer>(style, listener);
  }
  Rectangle primaryScreen() const override { return platform::primaryScreen(); }
};

}  // namespace

PeerFactory& toolkitPeers() {
  static ToolkitPeers peers;
  return peers;
}

void flushDrawing() {
  Fl::flush();
  if (fl_display != nullptr) XSync(fl_display, False);
}

}  // namespace taliro::platform
