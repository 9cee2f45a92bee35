/*
 * Draws the bar and turns mouse events into scroll requests. Drawing and hit testing both start
 * from layout(), which works out arrows, track and thumb from the widget's size and the values
 * last given to showThumb, so what is seen and what is hit agree. A press on an arrow or the track
 * sends a request at once and then repeats it from a timeout until release; a press on the thumb
 * instead reports a value for each drag and for the release. As position_ changes only in
 * showThumb, a dragged thumb moves on screen only when the listener's side answers with a new
 * position.
 */
#include "platform/linux/scroll_bar_widget.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

namespace taliro::platform {
namespace {

constexpr int minimumThumb = 8;
constexpr double firstRepeatDelay = 0.4;
constexpr double repeatInterval = 0.05;

}  // namespace

ScrollBarWidget::ScrollBarWidget(bool horizontal, const Rectangle& geometry, ControlListener& listener)
    : Fl_Widget(geometry.x, geometry.y, geometry.width, geometry.height),
      horizontal_(horizontal),
      listener_(listener) {
  box(FL_FLAT_BOX);
}

// The runtime owns the peer and deletes it before the window, so it leaves the window's group itself.
ScrollBarWidget::~ScrollBarWidget() {
  // A pending timeout holds a bare pointer to this widget and would call into it after deletion.
  Fl::remove_timeout(repeat, this);
  if (parent() != nullptr) parent()->remove(this);
}

void ScrollBarWidget::setGeometry(const Rectangle& client) {
  resize(client.x, client.y, client.width, client.height);
  // The whole window is redrawn because a moved or shrunken bar uncovers ground that the window
  // has to paint.
  if (window() != nullptr) window()->redraw();
}

void ScrollBarWidget::setVisible(bool visible) {
  visible ? show() : hide();
}

void ScrollBarWidget::showThumb(int position, int low, int high, int pageStep) {
  position_ = position;
  low_ = low;
  high_ = high;
  // At least 1, so that layout does not divide by zero when low and high are equal.
  pageStep_ = std::max(pageStep, 1);
  redraw();
}

// Example: a vertical bar 16 wide and 132 high has arrows of 16 and a track of 100. With low 0,
// high 75 and page step 25 the thumb takes 25 / 100 of the track, 25 pixels, leaving 75 of travel;
// position 30 puts its start at 16 + 30 = 46.
ScrollBarWidget::Layout ScrollBarWidget::layout() const {
  const int length = horizontal_ ? w() : h();
  const int thickness = horizontal_ ? h() : w();
  Layout result{};
  // Limited to half the length, so on a very short bar the arrows share the space without
  // overlapping and the track shrinks to nothing.
  result.arrow = std::min(thickness, length / 2);
  result.trackStart = result.arrow;
  result.trackLength = std::max(length - 2 * result.arrow, 0);
  // Subtracted as double, since high_ - low_ could overflow an int.
  const double range = static_cast<double>(high_) - low_;
  const double share = pageStep_ / (range + pageStep_);
  result.thumbLength =
      std::min(result.trackLength, std::max(minimumThumb, static_cast<int>(result.trackLength * share)));
  const int travel = result.trackLength - result.thumbLength;
  const double fraction = range > 0 ? (position_ - low_) / range : 0.0;
  result.thumbStart = result.trackStart + static_cast<int>(std::lround(travel * fraction));
  return result;
}

int ScrollBarWidget::along(int screenX, int screenY) const {
  return horizontal_ ? screenX - x() : screenY - y();
}

ScrollBarWidget::Part ScrollBarWidget::partAt(int offset) const {
  const Layout bar = layout();
  if (offset < bar.trackStart) return Part::lineUp;
  if (offset >= bar.trackStart + bar.trackLength) return Part::lineDown;
  if (offset < bar.thumbStart) return Part::pageUp;
  if (offset >= bar.thumbStart + bar.thumbLength) return Part::pageDown;
  return Part::thumb;
}

// The inverse of layout's thumbStart: on the bar of that example, a start of 61 is (61 - 16) / 75
// = 0.6 of the travel and gives 45. Starts beyond the track are held to low_ or high_, and a thumb
// that fills the track gives low_.
int ScrollBarWidget::valueForThumbStart(int thumbStart) const {
  const Layout bar = layout();
  const int travel = bar.trackLength - bar.thumbLength;
  if (travel <= 0) return low_;
  const double fraction = std::clamp(static_cast<double>(thumbStart - bar.trackStart) / travel, 0.0, 1.0);
  return low_ + static_cast<int>(std::lround(fraction * (static_cast<double>(high_) - low_)));
}

void ScrollBarWidget::sendRepeatedPart() {
  switch (pressed_) {
    case Part::lineUp:
      listener_.scroll(ScrollPart::lineUp, 0);
      break;
    case Part::lineDown:
      listener_.scroll(ScrollPart::lineDown, 0);
      break;
    case Part::pageUp:
    case Part::pageDown: {
      // Paging stops once the thumb has reached the pointer.
      const Part now = partAt(along(Fl::event_x(), Fl::event_y()));
      if (now == pressed_)
        listener_.scroll(pressed_ == Part::pageUp ? ScrollPart::pageUp : ScrollPart::pageDown, 0);
      break;
    }
    default:
      break;
  }
}

void ScrollBarWidget::repeat(void* self) {
  auto* bar = static_cast<ScrollBarWidget*>(self);
  // Returning without repeat_timeout ends the repetition.
  if (bar->pressed_ == Part::none || bar->pressed_ == Part::thumb) return;
  bar->sendRepeatedPart();
  Fl::repeat_timeout(repeatInterval, repeat, self);
}

int ScrollBarWidget::handle(int event) {
  switch (event) {
    case FL_PUSH: {
      // Other buttons are taken but press nothing.
      if (Fl::event_button() != FL_LEFT_MOUSE) return 1;
      const int offset = along(Fl::event_x(), Fl::event_y());
      pressed_ = partAt(offset);
      if (pressed_ == Part::thumb) {
        // Remembers where the thumb was gripped, so it does not jump to the pointer: gripped at 50
        // with its start at 46, the offset is 4, and a drag to 65 asks for the value of start 61.
        grabOffset_ = offset - layout().thumbStart;
      } else {
        sendRepeatedPart();
        // The first repeat waits 0.4 seconds, so a short click scrolls once; later ones follow
        // every 0.05 seconds.
        Fl::add_timeout(firstRepeatDelay, repeat, this);
      }
      return 1;
    }
    case FL_DRAG:
      if (pressed_ == Part::thumb) {
        const int value = valueForThumbStart(along(Fl::event_x(), Fl::event_y()) - grabOffset_);
        listener_.scroll(ScrollPart::thumbTrack, value);
      }
      return 1;
    case FL_RELEASE:
      Fl::remove_timeout(repeat, this);
      if (pressed_ == Part::thumb) {
        const int value = valueForThumbStart(along(Fl::event_x(), Fl::event_y()) - grabOffset_);
        listener_.scroll(ScrollPart::thumbRelease, value);
      }
      pressed_ = Part::none;
      return 1;
    default:
      return Fl_Widget::handle(event);
  }
}

void ScrollBarWidget::draw() {
  const Layout bar = layout();
  fl_rectf(x(), y(), w(), h(), fl_rgb_color(225, 225, 225));
  auto drawAlong = [&](int start, int length, Fl_Boxtype type, Fl_Color colour) {
    if (length <= 0) return;
    if (horizontal_) {
      fl_draw_box(type, x() + start, y(), length, h(), colour);
    } else {
      fl_draw_box(type, x(), y() + start, w(), length, colour);
    }
  };
  const int length = horizontal_ ? w() : h();
  drawAlong(0, bar.arrow, FL_UP_BOX, FL_BACKGROUND_COLOR);
  drawAlong(length - bar.arrow, bar.arrow, FL_UP_BOX, FL_BACKGROUND_COLOR);
  drawAlong(bar.thumbStart, bar.thumbLength, FL_UP_BOX, FL_BACKGROUND_COLOR);
  // Arrow heads.
  fl_color(FL_FOREGROUND_COLOR);
  const int thickness = horizontal_ ? h() : w();
  // Half the base of an arrow head, which is half as deep as it is wide: a bar 16 thick gives 4,
  // so a triangle 8 across and 4 deep, its tip towards the bar's end.
  const int half = std::max(thickness / 4, 2);
  const int centre = thickness / 2;
  const int first = bar.arrow / 2;
  const int second = length - bar.arrow / 2;
  if (horizontal_) {
    fl_polygon(x() + first - half / 2, y() + centre, x() + first + half / 2, y() + centre - half,
               x() + first + half / 2, y() + centre + half);
    fl_polygon(x() + second + half / 2, y() + centre, x() + second - half / 2, y() + centre - half,
               x() + second - half / 2, y() + centre + half);
  } else {
    fl_polygon(x() + centre, y() + first - half / 2, x() + centre - half, y() + first + half / 2,
               x() + centre + half, y() + first + half / 2);
    fl_polygon(x() + centre, y() + second + half / 2, x() + centre - half, y() + second - half / 2,
               x() + centre + half, y() + second - half / 2);
  }
}

}  // namespace taliro::platform
