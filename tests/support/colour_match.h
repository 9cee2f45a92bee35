#pragma once
// Colours compared the way JPEG tiles allow: each channel of 0xRRGGBB within a tolerance.
#include <cstdint>
#include <cstdlib>

namespace taliro::test {

inline bool nearColour(std::uint32_t shown, std::uint32_t expected, int tolerance) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((shown >> shift) & 0xFF), b = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

}  // namespace taliro::test
