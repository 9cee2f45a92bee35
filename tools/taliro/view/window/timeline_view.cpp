/*
 * Draws the seek track and turns pointer events into frame numbers for the listener. A press or
 * drag does not move the thumb itself: it only reports a frame, and the thumb follows when
 * showPosition is next called with a new one.
 */
#include "taliro/view/window/timeline_view.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "taliro/view/timeline_scale.h"

namespace taliro::tools::view {
namespace {

const Fl_Color trackColour = fl_rgb_color(200, 200, 200);
const Fl_Color playedColour = fl_rgb_color(70, 130, 200);
const Fl_Color problemColour = fl_rgb_color(210, 40, 40);
const Fl_Color thumbColour = fl_rgb_color(40, 40, 40);
constexpr int trackHeight = 6;

}  // namespace

TimelineView::TimelineView(int x, int y, int width, int height, Listener listener)
    : Fl_Widget(x, y, width, height), listener_(std::move(listener)) {}

void TimelineView::showPosition(std::int32_t frame, std::int32_t frameCount) {
  if (frame == frame_ && frameCount == frameCount_) return;
  frame_ = frame, frameCount_ = frameCount;
  redraw();
}

void TimelineView::setProblemFrames(std::vector<std::int32_t> frames) {
  problems_ = std::move(frames);
  redraw();
}

void TimelineView::draw() {
  fl_color(FL_BACKGROUND_COLOR);
  fl_rectf(x(), y(), w(), h());
  const int middle = y() + h() / 2;
  fl_color(trackColour);
  fl_rectf(trackLeft(), middle - trackHeight / 2, trackWidth(), trackHeight);
  // Before the first showPosition both values are 0, which gives position 0 and leaves the thumb
  // at the left end.
  const int thumb = trackLeft() + trackXOfFrame(frame_, trackWidth(), frameCount_);
  fl_color(playedColour);
  fl_rectf(trackLeft(), middle - trackHeight / 2, thumb - trackLeft(), trackHeight);
  fl_color(problemColour);
  // One mark per track position: a recording may hold a million such frames, a track a thousand pixels.
  int marked = -1;
  // Comparing with the previous mark alone is enough for frames in ascending order, since
  // positions then never go back. On a track 1001 pixels wide with 1000001 frames, frames 1 to 500
  // all land on position 0 and give one mark.
  for (std::int32_t frame : problems_) {
    const int at = trackXOfFrame(frame, trackWidth(), frameCount_);
    if (at == marked) continue;
    fl_rectf(trackLeft() + at, y() + 1, 2, h() - 2);
    marked = at;
  }
  fl_color(thumbColour);
  fl_pie(thumb - thumbHalf, middle - thumbHalf, 2 * thumbHalf, 2 * thumbHalf, 0, 360);
}

std::int32_t TimelineView::frameUnderPointer() const {
  // Both x values count from the window's edge, so the difference is the place on the track. A
  // widget at x 10 and 212 wide has its track from 16, 200 wide: 16 gives frame 1, 215 the last.
  return frameAtTrackX(Fl::event_x() - trackLeft(), trackWidth(), frameCount_);
}

int TimelineView::handle(int event) {
  switch (event) {
    case FL_PUSH:
      if (listener_.held) listener_.held();
      [[fallthrough]];
    case FL_DRAG:
      if (listener_.moved) listener_.moved(frameUnderPointer());
      // Returning 1 for the press makes FLTK send the drags and the release here too, even when
      // the pointer leaves the widget.
      return 1;
    case FL_RELEASE:
      // The last motion may come merged into the release: the frame under the pointer there counts.
      if (listener_.moved) listener_.moved(frameUnderPointer());
      if (listener_.released) listener_.released();
      return 1;
    default:
      return Fl_Widget::handle(event);
  }
}

}  // namespace taliro::tools::view
