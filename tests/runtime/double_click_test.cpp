// Which presses are double-clicks: by time and distance from the press before, alternating.
#include "runtime/double_click.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace taliro::runtime {
namespace {

// "P" for a plain press, "D" for a double-click, one letter per press.
std::string classify(const std::vector<PointerPress>& presses) {
  // One rule sees the whole sequence, since a press is judged by those before it; a new rule per
  // call keeps the rows apart.
  DoubleClickRule rule;
  std::string kinds;
  for (const PointerPress& press : presses) kinds += rule.isDoubleClick(press) ? 'D' : 'P';
  return kinds;
}

TEST(DoubleClickRule, TimeDistanceAndAlternation) {
  struct Row {
    const char* what;
    std::vector<PointerPress> presses;
    const char* expected;
  };
  // Both limits are inclusive: 500 ms, and 4 pixels on each axis. A press that completed a
  // double-click does not begin another, so the third of five is plain. Times are compared modulo
  // 2^32: from 0xFFFFFF00 to 0x10 is 272 ms, while from 1000 back to 900 is a huge distance.
  const Row rows[] = {
      {"one press", {{1000, 10, 10}}, "P"},
      {"500 ms apart", {{1000, 10, 10}, {1500, 10, 10}}, "PD"},
      {"501 ms apart", {{1000, 10, 10}, {1501, 10, 10}}, "PP"},
      {"4 px right and down", {{1000, 10, 10}, {1100, 14, 14}}, "PD"},
      {"4 px left and up", {{1000, 10, 10}, {1100, 6, 6}}, "PD"},
      {"5 px right", {{1000, 10, 10}, {1100, 15, 10}}, "PP"},
      {"5 px up", {{1000, 10, 10}, {1100, 10, 5}}, "PP"},
      {"five presses 150 ms apart", {{0, 0, 0}, {150, 0, 0}, {300, 0, 0}, {450, 0, 0}, {600, 0, 0}}, "PDPDP"},
      {"a late press starts again", {{0, 0, 0}, {600, 0, 0}, {700, 0, 0}}, "PPD"},
      {"a far press starts again", {{0, 0, 0}, {100, 50, 0}, {200, 50, 0}}, "PPD"},
      {"the clock wraps between them", {{0xFFFFFF00u, 10, 10}, {0x00000010u, 10, 10}}, "PD"},
      {"the clock goes back", {{1000, 10, 10}, {900, 10, 10}}, "PP"},
  };
  for (const Row& row : rows) EXPECT_EQ(classify(row.presses), row.expected) << row.what;
}

}  // namespace
}  // namespace taliro::runtime
