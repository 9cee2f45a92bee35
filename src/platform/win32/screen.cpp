/*
 * Answers questions about the screen and pointer by asking Windows on each call, keeping no state.
 */
#include <windows.h>

#include "platform/toolkit.h"

namespace taliro::platform {

// The desktop is always there on Windows.
bool openDisplay() {
  return true;
}

Rectangle primaryScreen() {
  // Windows puts the primary screen's corner at the origin.
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

int screenDotsPerInch() {
  HDC screen = GetDC(nullptr);
  const int dots = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  // 96 is Windows' standard density, used when the query fails.
  return dots > 1 ? dots : 96;
}

std::pair<int, int> pointerScreenPosition() {
  POINT point{};
  GetCursorPos(&point);
  return {point.x, point.y};
}

}  // namespace taliro::platform
