#pragma once
// The font a draw panel writes with, in the terms the panel stores it: a face name, a character height
// after the Windows LOGFONT convention and a weight from 0 to 1000.
#include <string>

namespace taliro::graphics {

// Negative: the character (em) height in pixels; positive: the cell height (ascent + descent) in pixels;
// zero: defaultCharacterHeight. Heights beyond maxCharacterHeight are drawn at that height, which bounds
// every glyph bitmap.
inline constexpr int maxCharacterHeight = 2048;
inline constexpr int defaultCharacterHeight = -12;

// Weights at or above this ask for a bold face (Windows FW_SEMIBOLD).
inline constexpr int boldWeightThreshold = 600;
inline constexpr int normalWeight = 400;
inline constexpr int boldWeight = 700;

// What the X server is taken to have when it does not say.
inline constexpr int fallbackDotsPerInch = 96;

struct PanelFont {
  std::string face;  // UTF-8, as fontconfig takes it (the face names are the program's own literals)
  int characterHeight = -20;
  int weight = boldWeight;

  friend bool operator==(const PanelFont&, const PanelFont&) = default;
};

// The panel's font when it is created: "宋体" (SimSun), 20 pixels, bold.
PanelFont initialPanelFont();

// Writing a font size in points: -(points x dpi / 72), rounded to the nearest integer, halves away from
// zero. A dpi of 0 or below counts as fallbackDotsPerInch; a size that is not a number gives 0, and the
// result is held within +-maxCharacterHeight.
int characterHeightForPoints(double points, int dotsPerInch);

}  // namespace taliro::graphics
