#pragma once
// The draw panel keeps its colours as Windows colour values, 0x00BBGGRR; the raster speaks 0xAARRGGBB.
#include <cstdint>
#include <optional>

#include "graphics/picture.h"

namespace taliro::graphics {

// The stored text background that means "no box behind the text".
inline constexpr std::uint32_t transparentColourRef = 0xFF000000u;

// The low three bytes are red, green and blue; the high byte is not a colour and is ignored here.
constexpr Pixel pixelFromColourRef(std::uint32_t colourRef) {
  return opaque(static_cast<std::uint8_t>(colourRef), static_cast<std::uint8_t>(colourRef >> 8),
                static_cast<std::uint8_t>(colourRef >> 16));
}

// The text background as the rasteriser takes it: nothing for the transparent value, else the colour.
constexpr std::optional<Pixel> backgroundFromColourRef(std::uint32_t colourRef) {
  if (colourRef == transparentColourRef) return std::nullopt;
  return pixelFromColourRef(colourRef);
}

}  // namespace taliro::graphics
