/*
 * Does the arithmetic of a scroll bar with no tie to a control. Each write clamps and stores one
 * value without adjusting the others, so the minimum may exceed the maximum and the position may
 * lie outside both. The range readers and user requests sort that out when they run.
 */
#include "runtime/scroll_bar_model.h"

#include <algorithm>

#include "runtime/geometry_rules.h"

namespace taliro::runtime {

ScrollBarModel::ScrollBarModel(const ScrollBarSettings& settings)
    : minimum_(clampScrollValue(settings.minimum)),
      maximum_(clampScrollValue(settings.maximum)),
      pageStep_(clampStep(settings.pageStep)),
      lineStep_(clampStep(settings.lineStep)),
      position_(clampScrollValue(settings.position)) {}

// Minimum 100 with maximum 1 still gives the range 1 to 100; std::clamp needs its bounds in this
// order.
int ScrollBarModel::rangeLow() const {
  return std::min(minimum_, maximum_);
}
int ScrollBarModel::rangeHigh() const {
  return std::max(minimum_, maximum_);
}
int ScrollBarModel::thumbPosition() const {
  return std::clamp(position_, rangeLow(), rangeHigh());
}

void ScrollBarModel::setMinimum(long long value) {
  minimum_ = clampScrollValue(value);
}
void ScrollBarModel::setMaximum(long long value) {
  maximum_ = clampScrollValue(value);
}
void ScrollBarModel::setPosition(long long value) {
  position_ = clampScrollValue(value);
}
void ScrollBarModel::setPageStep(long long value) {
  pageStep_ = clampStep(value);
}
void ScrollBarModel::setLineStep(long long value) {
  lineStep_ = clampStep(value);
}

bool ScrollBarModel::request(ScrollRequest kind, int thumbValue) {
  long long wanted = position_;
  switch (kind) {
    case ScrollRequest::lineUp:
      wanted -= lineStep_;
      break;
    case ScrollRequest::lineDown:
      wanted += lineStep_;
      break;
    case ScrollRequest::pageUp:
      wanted -= pageStep_;
      break;
    case ScrollRequest::pageDown:
      wanted += pageStep_;
      break;
    case ScrollRequest::thumbTrack:
    case ScrollRequest::thumbPosition:
      wanted = thumbValue;
      break;
    case ScrollRequest::top:
      wanted = rangeLow();
      break;
    case ScrollRequest::bottom:
      wanted = rangeHigh();
      break;
    case ScrollRequest::endScroll:
      return false;
  }
  // With position 5, page step 10 and range 1..100, page up wants -5 and stores 1; a second one
  // wants -9, gets 1 again and reports no change. A position written as 0 is pulled to 1 even by
  // line up, which counts as a change.
  const int clamped = static_cast<int>(std::clamp<long long>(wanted, rangeLow(), rangeHigh()));
  if (clamped == position_) return false;
  position_ = clamped;
  return true;
}

}  // namespace taliro::runtime
