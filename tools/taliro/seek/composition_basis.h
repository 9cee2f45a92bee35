#pragma once
// What composing a recording's frames takes besides the frames themselves: the look the header gives, the
// canvas (the player's panel size, held to what a panel can be), the panel's text settings at the start,
// its background, and what is drawn besides the tiles (the player draws everything; an export may not).
#include <cstdint>

#include "core/frame_compositor.h"
#include "core/frame_steps.h"
#include "graphics/picture.h"

namespace taliro::tools::seek {

struct CompositionBasis {
  core::FrameLook look;
  std::int32_t canvasWidth = 0;
  std::int32_t canvasHeight = 0;
  core::TextStyle initialStyle;
  graphics::Pixel background = 0xFF000000u;
  core::CompositionLayers layers;

  // The settings every frame after the first composed one starts with: the caption's and the counter's.
  core::TextStyle settledStyle() const {
    core::TextStyle style = initialStyle;
    core::takeCaptionSettings(style);
    core::takeCounterSettings(style);
    return style;
  }
};

}  // namespace taliro::tools::seek
