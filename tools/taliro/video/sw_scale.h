#pragma once
// The libswscale adapter: one conversion of size and pixel format, set up once and run per frame.
extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <memory>

#include "platform/result.h"

struct SwsContext;

namespace taliro::tools::video {

struct PictureShape {
  int width = 0;
  int height = 0;
  AVPixelFormat format = AV_PIX_FMT_NONE;
  // For Y'CbCr shapes: the matrix and range the pixels are in (or are to be written in).
  AVColorSpace matrix = AVCOL_SPC_UNSPECIFIED;
  AVColorRange range = AVCOL_RANGE_UNSPECIFIED;
};

struct ScalerDeleter {
  void operator()(SwsContext* context) const;
};

class Scaler {
 public:
  // An error for a shape the library cannot take (see takes).
  static Result<Scaler> create(const PictureShape& from, const PictureShape& to);
  // libswscale finds rows by int byte offsets from the first, so the last row of every plane must start
  // within INT_MAX bytes, or it reads outside the picture (a 23171 x 23171 picture of 4 bytes a pixel).
  // Rows are taken as closely packed as the format allows, as ours are; the library's own frames are
  // far below this by the frames' limit.
  static bool takes(const PictureShape& shape);

  // Writes to's width x height pixels into the top left of target, which may be larger.
  void scale(const std::uint8_t* const planes[], const int strides[], AVFrame& target) const;
  void scale(const AVFrame& source, AVFrame& target) const { scale(source.data, source.linesize, target); }

  const PictureShape& from() const { return from_; }
  const PictureShape& to() const { return to_; }

 private:
  Scaler() = default;
  std::unique_ptr<SwsContext, ScalerDeleter> context_;
  PictureShape from_;
  PictureShape to_;
};

}  // namespace taliro::tools::video
