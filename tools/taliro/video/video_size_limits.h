#pragma once
// The one check of a video's size, made before anything is composed or allocated: what the scaler can
// read of the pictures given, what the FFmpeg libraries' frames hold and what the format's codec takes
// (its row of the format table). Each error names the limit and what helps.
#include <optional>

#include "platform/result.h"
#include "taliro/video/format_table.h"
#include "taliro/video/frame_conversion.h"

namespace taliro::tools::video {

// shape: from the pictures given to the writer to the frames its codec is given.
std::optional<Error> checkVideoSize(const FormatRow& row, const ConversionShape& shape);

}  // namespace taliro::tools::video
