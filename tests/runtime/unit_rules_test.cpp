// The property rules of the units, without a display.
#include <gtest/gtest.h>

#include "runtime/event_arguments.h"
#include "runtime/geometry_rules.h"
#include "runtime/scroll_bar_model.h"

namespace taliro::runtime {
namespace {

TEST(UnitGeometry, SizesAndPositionsAreClamped) {
  EXPECT_EQ(clampExtent(-5), 0);
  EXPECT_EQ(clampExtent(40000), 32627);
  EXPECT_EQ(clampExtent(800), 800);
  EXPECT_EQ(clampOffset(-40000), -32627);
  EXPECT_EQ(clampOffset(32628), 32627);
  EXPECT_EQ(clampOffset(-524), -524);
}

ScrollBarModel startupBar() {
  return ScrollBarModel({.minimum = 1, .maximum = 100, .pageStep = 10, .lineStep = 1, .position = 1});
}

TEST(ScrollBarModel, WrittenValuesAreStoredWithinTheirLimitsAndRaiseNothing) {
  ScrollBarModel bar = startupBar();
  bar.setPosition(500);
  EXPECT_EQ(bar.position(), 500);       // reads back as written
  EXPECT_EQ(bar.thumbPosition(), 100);  // but the thumb sits at the end
  bar.setPosition(-5);
  EXPECT_EQ(bar.position(), 0);
  bar.setMaximum(40000);
  EXPECT_EQ(bar.maximum(), 32767);
  bar.setMaximum(-20);  // a negative maximum becomes 0: the range runs 0..1
  EXPECT_EQ(bar.rangeLow(), 0);
  EXPECT_EQ(bar.rangeHigh(), 1);
  EXPECT_EQ(bar.position(), 0);  // the stored position does not move
}

TEST(ScrollBarModel, UserRequestsClampToTheRangeAndReportOnlyChanges) {
  struct Row {
    int start;
    int maximum;
    ScrollRequest request;
    int thumb;
    int expected;
    bool changed;
  };
  const Row rows[] = {
      {1, 100, ScrollRequest::lineDown, 0, 2, true},
      {5, 100, ScrollRequest::lineUp, 0, 4, true},
      {1, 100, ScrollRequest::lineUp, 0, 1, false},  // already at the minimum
      {5, 100, ScrollRequest::pageUp, 0, 1, true},   // stops at the minimum, not 0
      {1, 100, ScrollRequest::pageDown, 0, 11, true},
      {95, 100, ScrollRequest::pageDown, 0, 100, true},
      {100, 100, ScrollRequest::pageDown, 0, 100, false},
      {1, 524, ScrollRequest::thumbTrack, 524, 524, true},
      {1, 524, ScrollRequest::thumbPosition, 9999, 524, true},
      {30, 100, ScrollRequest::top, 0, 1, true},
      {30, 100, ScrollRequest::bottom, 0, 100, true},
      {30, 100, ScrollRequest::endScroll, 0, 30, false},
      {500, 100, ScrollRequest::lineUp, 0, 100, true},  // a stored value beyond the range comes back in
  };
  for (const Row& row : rows) {
    ScrollBarModel bar = startupBar();
    bar.setMaximum(row.maximum);
    bar.setPosition(row.start);
    EXPECT_EQ(bar.request(row.request, row.thumb), row.changed)
        << static_cast<int>(row.request) << " from " << row.start;
    EXPECT_EQ(bar.position(), row.expected) << static_cast<int>(row.request) << " from " << row.start;
  }
}

TEST(EventArguments, FollowTheHandlersConventions) {
  EXPECT_EQ(pointerCoordinate(-1), 65535);
  EXPECT_EQ(pointerCoordinate(70000), 70000 - 65536);
  EXPECT_EQ(wheelSteps(240), 2);
  EXPECT_EQ(wheelSteps(-360), -3);
  EXPECT_EQ(wheelSteps(119), 0);  // less than a notch still raises the event, with 0 steps
  EXPECT_EQ(wheelSteps(-119), 0);
  EXPECT_EQ(modifierFlags(true, false, false), 1);
  EXPECT_EQ(modifierFlags(false, true, true), 6);
  EXPECT_EQ(modifierFlags(true, true, true), 7);
}

}  // namespace
}  // namespace taliro::runtime
