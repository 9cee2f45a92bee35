#pragma once
// Our frames to the pictures a codec takes: scaled to the video's size, turned into its pixel format and,
// for 4:2:0 codecs, padded on the right and bottom to even sides by repeating the edge. The last picture
// is kept, so a frame that changed in a few places is converted only there.
extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <optional>
#include <span>

#include "graphics/pixel_rows.h"
#include "platform/result.h"
#include "taliro/rgb_image.h"
#include "taliro/video/av_util.h"
#include "taliro/video/sw_scale.h"

namespace taliro::tools::video {

struct ConversionShape {
  std::int32_t sourceWidth = 0;
  std::int32_t sourceHeight = 0;
  graphics::PixelLayout sourceLayout = graphics::PixelLayout::rgb24;
  std::int32_t width = 0;  // of the video
  std::int32_t height = 0;
  AVPixelFormat format = AV_PIX_FMT_NONE;  // YUV420P (padded to even sides), BGRA or RGB24
};

class FrameConversion {
 public:
  static Result<FrameConversion> create(const ConversionShape& shape);
  // The pictures given to convert(), as the scaler reads them.
  static PictureShape sourceOf(const ConversionShape& shape);
  // The picture converted to: the video's size, padded for 4:2:0.
  static PictureShape codedOf(const ConversionShape& shape);

  // changed: the areas of the source that differ from the frame converted last; nullopt for all of it.
  std::optional<Error> convert(const graphics::PixelRows& source,
                               std::optional<std::span<const PixelRect>> changed = std::nullopt);
  // The picture converted last, at the coded size.
  AVFrame& frame() { return *frame_; }
  const AVFrame& frame() const { return *frame_; }

 private:
  FrameConversion() = default;
  graphics::PixelRows scaledRows() const;

  ConversionShape shape_;
  std::optional<Scaler> scaler_;  // none when a 4:2:0 video has the source's size
  FramePtr scaled_;               // a 4:2:0 video's picture scaled, before its colours are converted
  FramePtr frame_;
  bool converted_ = false;
};

}  // namespace taliro::tools::video
