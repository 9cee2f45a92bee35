#pragma once
// Which left presses are double-clicks, decided from the times and screen positions of the presses as
// the desktop reports them: a press is the second press of a double-click when it follows, within
// doubleClickTime and doubleClickDistance, a press that was not itself one. Presses in quick succession
// therefore alternate: press, double-click, press, double-click.
#include <cstdint>
#include <optional>

namespace taliro::runtime {

inline constexpr std::uint32_t doubleClickTimeMs = 500;
inline constexpr int doubleClickDistance = 4;  // pixels, either way on each axis

struct PointerPress {
  std::uint32_t timeMs = 0;  // the desktop's event clock, which wraps around
  int screenX = 0;
  int screenY = 0;
};

class DoubleClickRule {
 public:
  // Takes the next press and tells whether it completes a double-click.
  bool isDoubleClick(const PointerPress& press);

 private:
  std::optional<PointerPress> firstPress_;  // the last press that may still be followed by a second
};

}  // namespace taliro::runtime
