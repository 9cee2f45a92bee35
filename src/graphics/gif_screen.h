#pragma once
// How the first frame of a GIF lands on its logical screen, whichever library reads the file: the frame
// at its offset, the screen pixels it leaves uncovered transparent (as a browser shows them), the
// transparent colour index transparent, indices past the colour map black.
#include <cstdint>

#include "graphics/palette.h"
#include "graphics/picture_window.h"
#include "platform/result.h"

namespace taliro::graphics {

inline constexpr int noTransparentIndex = -1;

struct GifPlacement {
  std::int64_t screenWidth = 0, screenHeight = 0;
  std::int64_t left = 0, top = 0, width = 0, height = 0;
};

// The frame on its screen; a screen of size 0 (some writers leave it so) is the frame itself. An error
// for a frame without pixels or a screen beyond the picture limits.
Result<GifPlacement> placeGifFrame(GifPlacement declared);

// The window's part of the screen, transparent: only where the frame lies inside the window (the rest of
// the screen draws nothing).
Result<ClippedPicture> createGifScreen(const GifPlacement& placement, const PictureWindow& window);

// Paints the frame's colour indices onto the screen's part, one frame row at a time, and says at the end
// whether the whole picture shows any transparency.
class GifScreenPainter {
 public:
  GifScreenPainter(ClippedPicture& screen, const GifPlacement& placement, const Palette& palette,
                   int transparentIndex)
      : screen_(screen), placement_(placement), palette_(palette), transparentIndex_(transparentIndex) {}

  void paintRow(std::int64_t frameRow, const std::uint8_t* indices);
  void finish();

 private:
  ClippedPicture& screen_;
  const GifPlacement& placement_;
  const Palette& palette_;
  int transparentIndex_;
  bool sawTransparent_ = false;
};

}  // namespace taliro::graphics
