/*
 * Joins a scroll bar model to its on-screen control. Mouse actions arrive from the peer in scroll,
 * become model requests, and raise the event only if the stored position changed; property writes
 * go straight to the model and stay silent. Both paths end by redrawing the thumb from the model,
 * so the control shows what the model holds.
 */
#include "runtime/scroll_bar.h"

#include "runtime/unit_host.h"

namespace taliro::runtime {

ScrollBar::ScrollBar(UnitHost& host, const UnitDef& def) : Unit(host, def), model_(def.scrollBar) {
  const auto kind = def.kind == UnitKind::hScrollBar ? platform::ControlKind::hScrollBar
                                                     : platform::ControlKind::vScrollBar;
  attachPeer(host.peer().addControl(kind, {left(), top(), width(), height()}, {}, *this));
  showThumb();
}

void ScrollBar::setPosition(long long value) {
  model_.setPosition(value);
  showThumb();
}
void ScrollBar::setMinimum(long long value) {
  model_.setMinimum(value);
  showThumb();
}
void ScrollBar::setMaximum(long long value) {
  model_.setMaximum(value);
  showThumb();
}

// The thumb is redrawn before the event, so handlers run with the model and the control already in
// step.
void ScrollBar::request(ScrollRequest kind, int thumbValue) {
  if (!model_.request(kind, thumbValue)) return;
  showThumb();
  raise(EventKind::scrollPositionChanged);
}

void ScrollBar::scroll(platform::ScrollPart part, int thumbValue) {
  switch (part) {
    case platform::ScrollPart::lineUp:
      request(ScrollRequest::lineUp);
      break;
    case platform::ScrollPart::lineDown:
      request(ScrollRequest::lineDown);
      break;
    case platform::ScrollPart::pageUp:
      request(ScrollRequest::pageUp);
      break;
    case platform::ScrollPart::pageDown:
      request(ScrollRequest::pageDown);
      break;
    case platform::ScrollPart::thumbTrack:
      request(ScrollRequest::thumbTrack, thumbValue);
      break;
    case platform::ScrollPart::thumbRelease:
      request(ScrollRequest::thumbPosition, thumbValue);
      break;
  }
}

// The downcast is unchecked: it relies on the constructor having attached a scroll bar control
// before the first call.
void ScrollBar::showThumb() {
  static_cast<platform::ScrollBarPeer&>(*peer()).showThumb(model_.thumbPosition(), model_.rangeLow(),
                                                           model_.rangeHigh(), model_.pageStep());
}

}  // namespace taliro::runtime
