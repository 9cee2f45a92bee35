#pragma once
// One tile of a frame as a picture a recording can hold: JPEG bytes that contain no separator and do
// not end in a byte that would let a following separator match early. The pipeline reaches the JPEG
// adapter through this function alone.
#include <string>

#include "platform/result.h"
#include "taliro/encoding/frame_view.h"

namespace taliro::tools {

// Encodes at the asked quality; bytes that would hold a separator are encoded again at the nearest
// other qualities until they do not.
Result<std::string> encodeTile(const FrameView& frame, PixelRect rect, int quality);

}  // namespace taliro::tools
