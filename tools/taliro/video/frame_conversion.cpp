/*
 * Turns source pictures into the codec's format in one reused frame, by one of two routes. Formats
 * other than YUV420P go through the scaler straight into that frame, even when the size stays the
 * same. YUV420P is converted by convertToYuv420, from the source itself when the sizes match or
 * from an intermediate scaled picture when they differ, and then has its edges padded. create()
 * settles the route by what it builds, and convert() follows it by testing the format and whether
 * a scaler exists.
 */
#include "taliro/video/frame_conversion.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <cstring>

#include "taliro/video/yuv_conversion.h"

namespace taliro::tools::video {
namespace {

AVPixelFormat pixelFormatOf(graphics::PixelLayout layout) {
  return layout == graphics::PixelLayout::rgb24 ? AV_PIX_FMT_RGB24 : AV_PIX_FMT_BGR0;
}

// Adds the lowest bit, so 1079 becomes 1080 and 1080 stays.
std::int32_t even(std::int32_t side) {
  return side + (side & 1);
}

// The right column and bottom row of a planar 8-bit picture repeat its last real ones, so the padding
// looks like the edge it continues and costs the codec nothing.
void padEdges(AVFrame& frame, std::int32_t width, std::int32_t height) {
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format));
  for (int plane = 0; plane < av_pix_fmt_count_planes(static_cast<AVPixelFormat>(frame.format)); ++plane) {
    const bool chroma = plane == 1 || plane == 2;
    const int shiftX = chroma ? descriptor->log2_chroma_w : 0;
    const int shiftY = chroma ? descriptor->log2_chroma_h : 0;
    // Chroma sizes round up, so a 5 x 3 picture coded as 6 x 4 gets only luma padding: its chroma
    // planes are 3 x 2 by either size.
    const int realWidth = AV_CEIL_RSHIFT(width, shiftX);
    const int realHeight = AV_CEIL_RSHIFT(height, shiftY);
    const int codedWidth = AV_CEIL_RSHIFT(frame.width, shiftX);
    const int codedHeight = AV_CEIL_RSHIFT(frame.height, shiftY);
    std::uint8_t* data = frame.data[plane];
    const int stride = frame.linesize[plane];
    for (int y = 0; y < realHeight && codedWidth > realWidth; ++y) {
      std::uint8_t* row = data + static_cast<std::ptrdiff_t>(y) * stride;
      std::memset(row + realWidth, row[realWidth - 1], static_cast<std::size_t>(codedWidth - realWidth));
    }
    // Runs after the columns are filled, so the copied row already has its padded right end and
    // the corner is covered too.
    for (int y = realHeight; y < codedHeight; ++y) {
      std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                  data + static_cast<std::ptrdiff_t>(realHeight - 1) * stride,
                  static_cast<std::size_t>(codedWidth));
    }
  }
}

}  // namespace

PictureShape FrameConversion::sourceOf(const ConversionShape& shape) {
  return {shape.sourceWidth, shape.sourceHeight, pixelFormatOf(shape.sourceLayout)};
}

PictureShape FrameConversion::codedOf(const ConversionShape& shape) {
  if (shape.format == AV_PIX_FMT_YUV420P) return {even(shape.width), even(shape.height), shape.format};
  return {shape.width, shape.height, shape.format};
}

Result<FrameConversion> FrameConversion::create(const ConversionShape& shape) {
  FrameConversion conversion;
  conversion.shape_ = shape;
  const bool yuv = shape.format == AV_PIX_FMT_YUV420P;
  const bool sameSize = shape.width == shape.sourceWidth && shape.height == shape.sourceHeight;
  if (!yuv || !sameSize) {
    // A 4:2:0 video is scaled in our raster's layout and converted by us, like an unscaled one.
    const AVPixelFormat scaledFormat = yuv ? AV_PIX_FMT_BGR0 : shape.format;
    auto scaler = Scaler::create(sourceOf(shape), {shape.width, shape.height, scaledFormat});
    if (!scaler) return scaler.error();
    conversion.scaler_.emplace(std::move(*scaler));
    if (yuv) {
      auto scaled = allocateFrame(shape.width, shape.height, AV_PIX_FMT_BGR0);
      if (!scaled) return scaled.error();
      conversion.scaled_ = std::move(*scaled);
    }
  }
  const PictureShape coded = codedOf(shape);
  auto frame = allocateFrame(coded.width, coded.height, coded.format);
  if (!frame) return frame.error();
  conversion.frame_ = std::move(*frame);
  return conversion;
}

graphics::PixelRows FrameConversion::scaledRows() const {
  return {.firstRow = scaled_->data[0],
          .strideBytes = static_cast<std::size_t>(scaled_->linesize[0]),
          .width = shape_.width,
          .height = shape_.height,
          .layout = graphics::PixelLayout::picture32};
}

std::optional<Error> FrameConversion::convert(const graphics::PixelRows& source,
                                              std::optional<std::span<const PixelRect>> changed) {
  const std::uint8_t* planes[] = {source.firstRow, nullptr, nullptr, nullptr};
  const int strides[] = {static_cast<int>(source.strideBytes), 0, 0, 0};
  // create() builds a scaler for every such format, so scaler_ is set here. The whole picture is
  // redone, whatever changed says.
  if (shape_.format != AV_PIX_FMT_YUV420P) {
    scaler_->scale(planes, strides, *frame_);
    return std::nullopt;
  }
  const PixelRect whole{0, 0, shape_.width, shape_.height};
  // The changed areas are in source coordinates, which do not fit the scaled picture, so it is
  // converted whole.
  if (scaler_) {
    scaler_->scale(planes, strides, *scaled_);
    convertToYuv420(scaledRows(), *frame_, whole);
  } else if (changed && converted_) {
    // Pixels outside the areas keep their values from the call before, hence the test of
    // converted_; an empty list converts nothing.
    for (const PixelRect& area : *changed) convertToYuv420(source, *frame_, area);
  } else {
    convertToYuv420(source, *frame_, whole);
  }
  // Needed after a partial conversion too, since a changed area may touch the last real column or
  // row that the padding repeats.
  padEdges(*frame_, shape_.width, shape_.height);
  converted_ = true;
  return std::nullopt;
}

}  // namespace taliro::tools::video
