#pragma once
// A long recording of frames that draw no tile: frame 1 paints a few cells (the first with firstPicture
// when one is given), every later frame writes only the caption and its counter with the pointer where it
// was, and the last one paints a cell again (the last frame needs a picture to count as one).
#include <cstdint>
#include <string>

#include "core/panel_look.h"
#include "support/bmp_fixture.h"
#include "taliro/seek/composition_basis.h"
#include "taliro/recording_writer.h"

namespace taliro::tools::seek::test {

inline constexpr std::int32_t tilelessWidth = 160, tilelessHeight = 90;

inline std::string tilelessRecording(std::int32_t frameCount, const std::string& firstPicture = {}) {
  std::string pictures, numbers, pointers = "7|5";
  for (std::int32_t k = 1; k <= 4; ++k) {
    const std::string picture =
        k == 1 && !firstPicture.empty()
            ? firstPicture
            : taliro::test::solidBmp(16, 9, 0x705050u + static_cast<std::uint32_t>(k));
    pictures += (k > 1 ? "AAAA" : "") + picture;
    numbers += (k > 1 ? "|" : "") + std::to_string(k * 11);
  }
  for (std::int32_t n = 2; n <= frameCount; ++n) {
    pictures += "BBBB", numbers += "BBBB", pointers += "BBBB7|5";
  }
  pictures += taliro::test::solidBmp(16, 9, 0x507050u);
  numbers += "45";
  return joinSections(
      {pictures,
       headerSectionOf(
           {.caption = "caption", .width = tilelessWidth, .height = tilelessHeight, .framesPerSecond = 10}),
       numbers, pointers});
}

// What the viewer composes such a recording of frameCount frames on: a panel of its size, as the player
// starts it, at 96 dots per inch.
inline CompositionBasis tilelessBasis(std::int32_t frameCount) {
  return {.look = {.frameWidth = tilelessWidth,
                   .frameHeight = tilelessHeight,
                   .frameCount = frameCount,
                   .caption = "caption"},
          .canvasWidth = tilelessWidth,
          .canvasHeight = tilelessHeight,
          .initialStyle = core::initialTextStyle(96),
          .background = core::initialPanelLook.background};
}

}  // namespace taliro::tools::seek::test
