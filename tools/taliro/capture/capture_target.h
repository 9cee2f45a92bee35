#pragma once
// What the recorder captures: the whole screen of a display, a rectangle of it, or the part of the
// screen a window covers. Parsed from the command line's forms; the X server checks the rest.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "taliro/rgb_image.h"

namespace taliro::tools::capture {

// A rectangle of the screen, in screen pixels from its top left.
using ScreenRect = PixelRect;

enum class TargetKind { wholeScreen, region, window };

struct CaptureTarget {
  std::string display;  // empty: $DISPLAY
  TargetKind kind = TargetKind::wholeScreen;
  ScreenRect region;         // for TargetKind::region
  std::uint32_t window = 0;  // for TargetKind::window: an X window id
};

// "WxH+X+Y", as X geometry strings and xwininfo write it; the offsets count from the top left.
Result<ScreenRect> parseRegion(std::string_view text);

// A window id as xdotool (decimal) or xwininfo (0x hexadecimal) prints it.
Result<std::uint32_t> parseWindowId(std::string_view text);

// The rectangle two rectangles share; empty (width or height 0) when they do not meet.
ScreenRect intersection(const ScreenRect& a, const ScreenRect& b);

}  // namespace taliro::tools::capture
