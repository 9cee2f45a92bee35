#pragma once
// Our pictures to the codecs' 4:2:0 Y'CbCr with the BT.709 matrix in limited range, the form players
// take HD video in. Done here rather than by libswscale because an area can be converted alone: a frame
// of screen content changes in a few places, and only those need converting again.
extern "C" {
#include <libavutil/frame.h>
}

#include "graphics/pixel_rows.h"
#include "taliro/rgb_image.h"

namespace taliro::tools::video {

// Converts the pixels of area (inside both pictures, which have the same size) into target, a YUV420P
// frame at least as large. Colour is taken per 2x2 block, so the area is widened to even edges first.
void convertToYuv420(const graphics::PixelRows& source, AVFrame& target, PixelRect area);

// The area widened to even edges, within a picture of the given size.
PixelRect evenArea(PixelRect area, std::int32_t width, std::int32_t height);

}  // namespace taliro::tools::video
