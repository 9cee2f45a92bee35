/*
 * Shows a modal window and runs the event loop until the user has answered. Both buttons and the
 * window's own close request end in finish, which records the outcome and hides the window; the
 * loop's condition then holds and the entry is read from the input field.
 */
#include "taliro/view/window/password_prompt.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Secret_Input.H>
#include <FL/Fl_Window.H>

#include "platform/toolkit.h"
#include "platform/ui_thread.h"

namespace taliro::tools::view {
namespace {

constexpr int width = 360;
constexpr int height = 130;

class PasswordWindow : public Fl_Window {
 public:
  explicit PasswordWindow(const std::string& recordingName)
      : Fl_Window(width, height, "taliro view: password") {
    xclass("taliro-player");
    question_ = recordingName + " is protected by a viewing password.";
    auto* question = new Fl_Box(12, 10, width - 24, 24);
    question->copy_label(question_.c_str());
    // A long recording name is cut off at the box's edge.
    question->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    input_ = new Fl_Secret_Input(90, 44, width - 102, 26, "Password:");
    auto* ok = new Fl_Return_Button(width - 188, height - 40, 84, 28, "Watch");
    auto* cancel = new Fl_Button(width - 96, height - 40, 84, 28, "Cancel");
    // The callbacks are plain functions that capture nothing, so they reach the dialog through the
    // button's window.
    ok->callback(
        [](Fl_Widget* button, void*) { static_cast<PasswordWindow*>(button->window())->finish(true); });
    cancel->callback(
        [](Fl_Widget* button, void*) { static_cast<PasswordWindow*>(button->window())->finish(false); });
    // Replaces the toolkit's default, which would hide the window but leave done_ false, so the
    // loop in askForPassword would go on waiting.
    callback([](Fl_Widget* window, void*) { static_cast<PasswordWindow*>(window)->finish(false); });
    end();
    set_modal();
    const platform::Rectangle screen = platform::primaryScreen();
    position(screen.x + (screen.width - width) / 2, screen.y + (screen.height - height) / 2);
  }

  bool done() const { return done_; }
  std::optional<std::string> entry() const {
    // Watch with an empty field gives an empty string, which differs from the nullopt of Cancel.
    return accepted_ ? std::optional<std::string>(input_->value()) : std::nullopt;
  }
  void focusInput() { input_->take_focus(); }

 private:
  void finish(bool accepted) {
    accepted_ = accepted;
    done_ = true;
    hide();
  }

  std::string question_;
  Fl_Secret_Input* input_;
  bool accepted_ = false;
  bool done_ = false;
};

}  // namespace

std::optional<std::string> askForPassword(const std::string& recordingName) {
  PasswordWindow window(recordingName);
  window.show();
  window.focusInput();
  platform::runEventLoopUntil([&] { return window.done(); });
  // The text is copied out before the window's destructor deletes the input field.
  return window.entry();
}

}  // namespace taliro::tools::view
