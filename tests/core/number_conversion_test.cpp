// Converting a double to a 32-bit integer the way every number of the program is converted.
#include "core/number_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace taliro::core {
namespace {

TEST(NumberConversion, TruncatesAndKeepsTheLow32Bits) {
  struct Row {
    double value;
    std::int32_t expected;
  };
  const double infinity = std::numeric_limits<double>::infinity();
  const Row rows[] = {
      {12.9, 12},
      {-3.7, -3},
      {1000.0 / 3, 333},
      {infinity, 0},
      {-infinity, 0},
      {std::nan(""), 0},
      {2147483648.0, -2147483648},  // 2^31 wraps
      {-2147483649.0, 2147483647},  // -2^31 - 1 wraps
      {4294967296.0 + 5, 5},
      {1e20, 0},  // outside the 64-bit range
      {-4294967296.0 - 7, -7},
  };
  for (const Row& row : rows) EXPECT_EQ(toInt32(row.value), row.expected) << row.value;
}

}  // namespace
}  // namespace taliro::core
