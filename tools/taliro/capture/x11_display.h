#pragma once
// One connection to an X display for the grabber: opened and closed with the object, X errors caught
// instead of ending the process, and a lost server noticed instead of exiting. Only the capture folder
// includes this header.
#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <string>

#include "core/pointer_position.h"
#include "platform/result.h"
#include "taliro/capture/capture_target.h"
#include "taliro/encoding/frame_view.h"

namespace taliro::tools::capture {

class X11Display {
 public:
  // name empty: $DISPLAY.
  static Result<std::unique_ptr<X11Display>> open(const std::string& name);
  ~X11Display();
  X11Display(const X11Display&) = delete;
  X11Display& operator=(const X11Display&) = delete;

  Display* get() const { return display_; }
  Window root() const { return root_; }
  ScreenRect screenRect() const { return screen_; }
  int depth() const { return depth_; }
  Visual* visual() const { return visual_; }
  const std::string& name() const { return name_; }

  // True once the connection is gone (the server ended or the link broke); no request may follow.
  bool lost() const { return lost_; }

  // Starts catching X errors. The code of the first one since (0: none): after a request that waits
  // for its reply, errorSoFar() is enough; errorAfterSync() first waits for every request sent.
  void catchErrors();
  int errorSoFar();
  int errorAfterSync();

  // The window's size and its top left on the screen; nullopt once the window is gone.
  std::optional<ScreenRect> windowArea(Window window);
  std::optional<ScreenRect> windowPosition(Window window, std::int32_t width, std::int32_t height);
  // Where the pointer is on this screen; nullopt while it is on another screen.
  std::optional<core::PointerPosition> pointer();

 private:
  X11Display(Display* display, std::string name);
  std::optional<Error> readScreen();

  Display* display_ = nullptr;
  std::string name_;
  Window root_ = 0;
  Visual* visual_ = nullptr;
  ScreenRect screen_;
  int depth_ = 0;
  bool lost_ = false;
};

}  // namespace taliro::tools::capture
