// The one-based list: every access is bounds-tested, below 1 first.
#include <gtest/gtest.h>

#include "runtime/list.h"
#include "support/fatal_capture.h"

namespace taliro::runtime {
namespace {

// Returns 0 when the access succeeds. captureFatalFailures() has to come first, so that a failure
// arrives here as an exception.
int errorNumberOfAccess(const List<int>& list, std::int64_t index) {
  try {
    (void)list.at(index);
  } catch (const test::FatalFailure& failure) {
    return failure.errorNumber;
  }
  return 0;
}

TEST(OneBasedList, IndexOutsideRaisesTheMatchingRuntimeError) {
  test::captureFatalFailures();
  const List<int> three({10, 20, 30});
  const List<int> none;
  struct Row {
    const List<int>* list;
    std::int64_t index;
    int error;
  };
  // Error 4 is an index below 1, error 1 an index past the end. The empty list has no valid index:
  // 1 is already past its end, while 0 still counts as below 1.
  const Row rows[] = {{&three, 0, 4}, {&three, -7, 4}, {&three, 4, 1}, {&three, 3, 0},
                      {&three, 1, 0}, {&none, 1, 1},   {&none, 0, 4}};
  for (const Row& row : rows) EXPECT_EQ(errorNumberOfAccess(*row.list, row.index), row.error) << row.index;
  EXPECT_EQ(three.at(3), 30);
  EXPECT_EQ(three.at(1), 10);
}

TEST(OneBasedList, FailuresCarryTheirMessages) {
  test::captureFatalFailures();
  const List<int> three({1, 2, 3});
  try {
    (void)three.at(0);
    // Reached only if the access raised nothing; without it a missing failure would go unnoticed.
    FAIL();
  } catch (const test::FatalFailure& failure) {
    EXPECT_EQ(failure.message, "数组成员引用下标必须大于等于1");
  }
  try {
    (void)three.at(4);
    FAIL();
  } catch (const test::FatalFailure& failure) {
    EXPECT_EQ(failure.message, "数组成员引用下标超出定义范围");
  }
}

}  // namespace
}  // namespace taliro::runtime
