#pragma once
// Saving the frame on screen as a PNG file: beside the recording, or in the current folder when the
// recording's folder cannot be written. The file is written under a temporary name and renamed into place.
#include <cstdint>
#include <string>

#include "graphics/picture.h"
#include "platform/result.h"

namespace taliro::tools::view {

// "demo-frame-12.png" for frame 12 of demo or demo.taliro.
std::string framePngName(const std::string& recordingPath, std::int32_t frame);

// The path written, or an error saying why neither place would take the file.
Result<std::string> saveFramePng(const graphics::Picture& picture, const std::string& recordingPath,
                                 std::int32_t frame);

}  // namespace taliro::tools::view
