// The changed areas of the panel: neighbours merge, far-apart areas stay apart, and the list stays short.
#include "platform/damage_list.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace taliro::platform {
namespace {

std::int64_t totalArea(const DamageList& list) {
  std::int64_t total = 0;
  for (const Rectangle& r : list.areas()) total += std::int64_t{r.width} * r.height;
  return total;
}

bool covers(const DamageList& list, const Rectangle& area) {
  for (const Rectangle& r : list.areas()) {
    if (r.x <= area.x && r.y <= area.y && r.x + r.width >= area.x + area.width &&
        r.y + r.height >= area.y + area.height)
      return true;
  }
  return false;
}

TEST(DamageList, TilesSideBySideBecomeOneAreaAndFarOnesStayApart) {
  DamageList list;
  list.add({0, 0, 192, 108});
  list.add({192, 0, 192, 108});
  list.add({0, 108, 384, 108});
  ASSERT_EQ(list.areas().size(), 1u);
  EXPECT_EQ(totalArea(list), 384 * 216);
  list.add({10, 10, 200, 40});      // the caption, inside what is there
  list.add({1700, 950, 192, 108});  // a tile far away
  list.add({900, 500, 30, 30});     // the pointer mark
  EXPECT_EQ(list.areas().size(), 3u);
  EXPECT_EQ(totalArea(list), 384 * 216 + 192 * 108 + 30 * 30);
}

TEST(DamageList, EmptyAreasAreIgnoredAndManyAreasStayFewButCovered) {
  DamageList list;
  list.add({5, 5, 0, 10});
  list.add({5, 5, 10, -1});
  EXPECT_TRUE(list.empty());
  for (int i = 0; i < 100; ++i) list.add({i * 37 % 1900, i * 53 % 1000, 8, 8});
  EXPECT_LE(list.areas().size(), DamageList::mostAreas);
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(covers(list, {i * 37 % 1900, i * 53 % 1000, 8, 8})) << i;
}

}  // namespace
}  // namespace taliro::platform
