#pragma once
// What a scroll bar stores and how it answers requests. The stored position and the shown thumb are kept
// apart: a written position is stored as written (within 0..32767) and only the thumb is clamped to the
// range; user requests clamp to the range and report a change only when the position really moves.
#include <optional>

#include "runtime/definitions.h"

namespace taliro::runtime {

enum class ScrollRequest {
  lineUp,
  lineDown,
  pageUp,
  pageDown,
  thumbTrack,
  thumbPosition,
  top,
  bottom,
  endScroll
};

class ScrollBarModel {
 public:
  explicit ScrollBarModel(const ScrollBarSettings& settings);

  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  int position() const { return position_; }
  int pageStep() const { return pageStep_; }
  int lineStep() const { return lineStep_; }
  int rangeLow() const;
  int rangeHigh() const;
  int thumbPosition() const;

  void setMinimum(long long value);
  void setMaximum(long long value);
  void setPosition(long long value);  // raises nothing
  void setPageStep(long long value);
  void setLineStep(long long value);

  // Applies a user request; thumbValue is used by the two thumb requests. Returns true when the stored
  // position changed, which is when the position-changed event is due.
  bool request(ScrollRequest kind, int thumbValue = 0);

 private:
  int minimum_;
  int maximum_;
  int pageStep_;
  int lineStep_;
  int position_;
};

}  // namespace taliro::runtime
