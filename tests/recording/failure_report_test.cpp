// A failure of the core becomes the player's fatal report: the numbered run-time error or the allocation
// failure, with the player's texts.
#include "recording/failure_report.h"

#include <gtest/gtest.h>

#include "support/fatal_capture.h"

namespace taliro::recording {
namespace {

test::FatalFailure reported(const core::Failure& failure) {
  try {
    raiseFailure(failure);
  } catch (const test::FatalFailure& fatal) {
    return fatal;
  }
  return {};
}

TEST(FailureReport, EachFailureIsItsFatalReport) {
  test::captureFatalFailures();
  const auto above = reported({.entry = core::Entry::framePointers, .index = 3, .frame = 3});
  EXPECT_EQ(above.errorNumber, 1);
  EXPECT_EQ(above.message, "数组成员引用下标超出定义范围");
  const auto below =
      reported({.error = core::RuntimeError::indexBelowOne, .entry = core::Entry::framePictures});
  EXPECT_EQ(below.errorNumber, 4);
  EXPECT_EQ(below.message, "数组成员引用下标必须大于等于1");
  const auto memory = reported({.kind = core::Failure::Kind::outOfMemory, .requestedBytes = 268435472});
  EXPECT_EQ(memory.errorNumber, 0);
  EXPECT_EQ(memory.message, "分配 268435472 字节内存失败!");
  EXPECT_EQ(valueOrRaise(core::Checked<int>(7)), 7);
}

}  // namespace
}  // namespace taliro::recording
