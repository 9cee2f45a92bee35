#pragma once
#include <FL/Fl_Widget.H>

#include "platform/toolkit.h"

namespace taliro::platform {

// A scroll bar that draws itself and turns presses into scroll requests (arrows: line, track: page,
// thumb: track and release). It never changes its own value: the runtime decides and calls showThumb.
class ScrollBarWidget : public Fl_Widget, public ScrollBarPeer {
 public:
  ScrollBarWidget(bool horizontal, const Rectangle& geometry, ControlListener& listener);
  ~ScrollBarWidget() override;

  void setGeometry(const Rectangle& client) override;
  void setVisible(bool visible) override;
  void showThumb(int position, int low, int high, int pageStep) override;

 protected:
  void draw() override;
  int handle(int event) override;

 private:
  struct Layout {
    int arrow;  // length of each arrow button along the bar
    int trackStart;
    int trackLength;
    int thumbStart;
    int thumbLength;
  };
  enum class Part { none, lineUp, lineDown, pageUp, pageDown, thumb };

  Layout layout() const;
  int along(int screenX, int screenY) const;  // pointer offset along the bar
  Part partAt(int offset) const;
  int valueForThumbStart(int thumbStart) const;
  void sendRepeatedPart();
  static void repeat(void* self);

  bool horizontal_;
  ControlListener& listener_;
  int position_ = 0;
  int low_ = 0;
  int high_ = 0;
  int pageStep_ = 1;
  Part pressed_ = Part::none;
  int grabOffset_ = 0;
};

}  // namespace taliro::platform
