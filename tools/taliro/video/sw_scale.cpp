#include "taliro/video/sw_scale.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <limits>

namespace taliro::tools::video {
namespace {

// A plain conversion takes the library's fast paths (made for exactly that); area averaging keeps thin
// lines and small text readable when a screen is made smaller, bicubic is the better choice for making
// it larger.
int scalingFlags(const PictureShape& from, const PictureShape& to) {
  if (to.width == from.width && to.height == from.height) return SWS_BILINEAR;
  return to.width < from.width || to.height < from.height ? SWS_AREA : SWS_BICUBIC;
}

const int* coefficientsOf(AVColorSpace matrix) {
  return sws_getCoefficients(matrix == AVCOL_SPC_UNSPECIFIED ? SWS_CS_DEFAULT : static_cast<int>(matrix));
}

int isFullRange(const PictureShape& shape) {
  return shape.range == AVCOL_RANGE_JPEG ? 1 : 0;
}

}  // namespace

void ScalerDeleter::operator()(SwsContext* context) const {
  sws_freeContext(context);
}

bool Scaler::takes(const PictureShape& shape) {
  int strides[4] = {};
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(shape.format);
  if (!descriptor || shape.width < 1 || shape.height < 1 ||
      av_image_fill_linesizes(strides, shape.format, shape.width) < 0) {
    return false;
  }
  for (int plane = 0; plane < 4 && strides[plane] > 0; ++plane) {
    const bool chroma = plane == 1 || plane == 2;
    const std::int64_t rows = chroma ? AV_CEIL_RSHIFT(shape.height, descriptor->log2_chroma_h) : shape.height;
    if ((rows - 1) * strides[plane] > std::numeric_limits<int>::max()) return false;
  }
  return true;
}

Result<Scaler> Scaler::create(const PictureShape& from, const PictureShape& to) {
  const auto sizeText = [](const PictureShape& shape) {
    return std::to_string(shape.width) + "x" + std::to_string(shape.height);
  };
  for (const PictureShape* shape : {&from, &to}) {
    if (!takes(*shape)) return makeError("the scaler cannot take a " + sizeText(*shape) + " picture");
  }
  Scaler scaler;
  scaler.from_ = from;
  scaler.to_ = to;
  scaler.context_.reset(sws_getContext(from.width, from.height, from.format, to.width, to.height, to.format,
                                       scalingFlags(from, to), nullptr, nullptr, nullptr));
  if (!scaler.context_) {
    return makeError("cannot convert " + sizeText(from) + " pictures to " + sizeText(to));
  }
  // The RGB side is always full range; only the Y'CbCr side says its matrix and range.
  sws_setColorspaceDetails(scaler.context_.get(), coefficientsOf(from.matrix), isFullRange(from),
                           coefficientsOf(to.matrix), isFullRange(to), 0, 1 << 16, 1 << 16);
  return scaler;
}

void Scaler::scale(const std::uint8_t* const planes[], const int strides[], AVFrame& target) const {
  sws_scale(context_.get(), planes, strides, 0, from_.height, target.data, target.linesize);
}

}  // namespace taliro::tools::video
