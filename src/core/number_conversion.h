#pragma once
// Values computed from unit properties are doubles converted to integers the way the x87 store did it:
// truncate toward zero to 64 bits and keep the low 32. Infinities, NaN and anything outside the 64-bit
// range give the "integer indefinite" value, whose low 32 bits are 0.
#include <cmath>
#include <cstdint>

namespace taliro::core {

constexpr std::int32_t toInt32(double value) {
  // 2^63 is exactly representable; anything at or beyond it (or NaN) is indefinite.
  constexpr double limit = 9223372036854775808.0;
  if (!(value > -limit && value < limit)) {
    return 0;
  }
  const auto wide = static_cast<std::int64_t>(value);  // truncates toward zero
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide)));
}

}  // namespace taliro::core
