#pragma once
// The draw panel 画板1 as the player's window makes it, before a recording draws on it or changes its text
// settings: its background, its text settings and how far a side may reach. The window definition takes
// it from here, and so does every front end that composes frames on a picture of its own, so that the
// picture starts out as the player's panel does.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/frame_steps.h"
#include "graphics/picture.h"

namespace taliro::core {

struct PanelTextSettings {
  std::uint32_t textColour = 0x000000FF;      // Windows colour value 0x00BBGGRR
  std::uint32_t textBackground = 0xFF000000;  // "no colour": transparent
  std::string_view fontFace;
  int characterHeight = 0;  // pixels, LOGFONT convention (negative: character height)
  int fontWeight = 400;
};

struct PanelLook {
  graphics::Pixel background;  // the system's button-face colour
  PanelTextSettings text;
};

inline constexpr PanelLook initialPanelLook{
    .background = graphics::opaque(240, 240, 240),
    .text = {.textColour = 0x000000FF,
             .textBackground = 0xFF000000,
             .fontFace = "宋体",
             .characterHeight = -20,
             .fontWeight = 700},
};

// The text settings composition starts from, with font sizes in points taken at dotsPerInch.
TextStyle initialTextStyle(int dotsPerInch);

// The most a side of the panel (and of every unit) may be: what a raster may have.
inline constexpr int maxPanelExtent = static_cast<int>(graphics::maxPanelSide);

// A width or height written to the panel, a frame size from a header among them, as the panel takes it.
constexpr int clampPanelExtent(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, 0, maxPanelExtent));
}

}  // namespace taliro::core
