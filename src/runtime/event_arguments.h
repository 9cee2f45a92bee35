#pragma once
// The integer arguments handlers receive, formed from raw input the way the player expects them.
namespace taliro::runtime {

struct EventArgs {
  int x = 0;
  int y = 0;
  int flags = 0;
  int steps = 0;
};

// Pointer coordinates reach handlers as unsigned 16-bit values: a position left of or above the unit wraps.
constexpr int pointerCoordinate(int value) {
  return value & 0xFFFF;
}

// One notch is 120 units of rotation; positive means turned away from the user.
inline constexpr int wheelDeltaPerNotch = 120;
constexpr int wheelSteps(int rotation) {
  return rotation / wheelDeltaPerNotch;
}

constexpr int modifierFlags(bool ctrl, bool shift, bool alt) {
  return (ctrl ? 1 : 0) + (shift ? 2 : 0) + (alt ? 4 : 0);
}

}  // namespace taliro::runtime
