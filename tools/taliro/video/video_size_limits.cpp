/*
 * Refuses a video size before any work is done on it, testing the limits from the least to the
 * most curable. Sizes come from FrameConversion, so the check judges the same shapes the
 * conversion uses; the first limit broken decides the error, and nullopt means that all three
 * hold.
 */
#include "taliro/video/video_size_limits.h"

#include <string>

#include "taliro/video/av_util.h"

namespace taliro::tools::video {
namespace {

std::string sizeText(std::int32_t width, std::int32_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

std::optional<Error> checkVideoSize(const FormatRow& row, const ConversionShape& shape) {
  const PictureShape source = FrameConversion::sourceOf(shape);
  const PictureShape coded = FrameConversion::codedOf(shape);
  const std::string video = sizeText(shape.width, shape.height);
  // Such a picture is also beyond the frames' limit, so no size of video can be made from it.
  if (!Scaler::takes(source)) {
    return makeError(
        "a " + sizeText(source.width, source.height) +
        " picture is more than the FFmpeg scaler can read (at most 2 GB: its last row must start "
        "within 2^31 bytes), so it cannot be made into a video at any --scale");
  }
  // Compares the coded size, which may be padded to even sides, while the message gives the size
  // asked for: an mp4 width of 16383 is coded as 16384 and still passes, 16385 does not.
  if (coded.width > row.maxSide || coded.height > row.maxSide) {
    return makeError("a " + video + " picture is larger than " + std::string(row.codecTitle) +
                     " can hold (at most " + std::to_string(row.maxSide) +
                     " pixels a side); use --scale to make it smaller");
  }
  if (!frameFits(coded.width, coded.height)) {
    return makeError(
        "a " + video +
        " picture is larger than the FFmpeg libraries' frames can hold (at most about 268 million "
        "pixels counting 128 more on each side, such as 16255x16255); use --scale to make it "
        "smaller");
  }
  return std::nullopt;
}

}  // namespace taliro::tools::video
