#include "platform/message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>
#include <future>
#include <memory>
#include <string>

#include "platform/toolkit.h"
#include "platform/ui_thread.h"

namespace taliro::platform {
namespace {

constexpr int margin = 16;
constexpr int iconSize = 32;
constexpr int buttonWidth = 80;
constexpr int buttonHeight = 26;

// The icon: a red disc with a white cross for stop, a blue disc with an "i" for information.
class BoxIconWidget : public Fl_Widget {
 public:
  BoxIconWidget(int x, int y, BoxIcon icon) : Fl_Widget(x, y, iconSize, iconSize), icon_(icon) {}

 protected:
  void draw() override {
    fl_color(icon_ == BoxIcon::stop ? fl_rgb_color(200, 30, 30) : fl_rgb_color(30, 90, 200));
    fl_pie(x(), y(), w(), h(), 0, 360);
    fl_color(FL_WHITE);
    if (icon_ == BoxIcon::stop) {
      fl_line_style(FL_SOLID, 4);
      fl_line(x() + 10, y() + 10, x() + 22, y() + 22);
      fl_line(x() + 22, y() + 10, x() + 10, y() + 22);
      fl_line_style(0);
    } else {
      fl_rectf(x() + 14, y() + 13, 4, 12);
      fl_rectf(x() + 14, y() + 7, 4, 4);
    }
  }

 private:
  BoxIcon icon_;
};

bool pressesOk(int key) {
  return key == FL_Enter || key == FL_KP_Enter || key == ' ' || key == FL_Escape;
}

class MessageBoxWindow : public Fl_Window {
 public:
  MessageBoxWindow(std::string_view title, std::string_view text, BoxIcon icon,
                   std::function<void()> onClosed)
      : Fl_Window(100, 100, 100, 100), text_(text), onClosed_(std::move(onClosed)) {
    copy_label(std::string(title).c_str());
    xclass("taliro-player");
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
    int textWidth = 0, textHeight = 0;
    fl_measure(text_.c_str(), textWidth, textHeight, 0);
    const int contentHeight = std::max(textHeight, iconSize);
    const int width = std::max(margin * 3 + iconSize + textWidth, buttonWidth + 2 * margin);
    const int height = margin * 3 + contentHeight + buttonHeight;
    const Rectangle screen = primaryScreen();
    resize(screen.x + (screen.width - width) / 2, screen.y + (screen.height - height) / 2, width, height);
    new BoxIconWidget(margin, margin, icon);
    auto* message = new Fl_Box(margin * 2 + iconSize, margin, textWidth, contentHeight);
    message->label(text_.c_str());
    message->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    auto* ok = new Fl_Button((width - buttonWidth) / 2, height - margin - buttonHeight, buttonWidth,
                             buttonHeight, "OK");
    ok->callback([](Fl_Widget* button, void*) { button->window()->do_callback(); });
    callback([](Fl_Widget* window, void*) { static_cast<MessageBoxWindow*>(window)->close(); });
    end();
    set_modal();
  }

  // Once only: a second key press may already be queued behind the first.
  void close() {
    if (closed_) return;
    closed_ = true;
    hide();
    if (onClosed_) onClosed_();
  }

 protected:
  // As in the desktop's message box, Enter, keypad Enter, Space and Esc all press the only button.
  int handle(int event) override {
    if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && pressesOk(Fl::event_key())) {
      close();
      return 1;
    }
    return Fl_Window::handle(event);
  }

 private:
  std::string text_;
  std::function<void()> onClosed_;
  bool closed_ = false;
};

}  // namespace

void showMessageBox(std::string_view titleUtf8, std::string_view textUtf8, BoxIcon icon) {
  // Without a display the text goes where the user who started the program can still read it.
  if (!openDisplay()) {
    std::string lines(textUtf8);
    if (lines.empty() || lines.back() != '\n') lines += '\n';
    std::fwrite(lines.data(), 1, lines.size(), stderr);
    return;
  }
  if (isUiThread()) {
    bool closed = false;
    MessageBoxWindow box(titleUtf8, textUtf8, icon, [&closed] { closed = true; });
    box.show();
    runEventLoopUntil([&closed] { return closed; });
    return;
  }
  // From another thread: the UI thread shows the box and goes on; this thread waits for OK.
  std::promise<void> dismissed;
  std::unique_ptr<MessageBoxWindow> box;
  runOnUiThread([&] {
    box = std::make_unique<MessageBoxWindow>(titleUtf8, textUtf8, icon,
                                             [&dismissed] { dismissed.set_value(); });
    box->show();
  });
  dismissed.get_future().wait();
  runOnUiThread([&] { box.reset(); });
}

}  // namespace taliro::platform
