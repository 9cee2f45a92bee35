#include "taliro/video/sw_scale.h"

extern "C" {
#include <libswscale/swscale.h>
}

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

Result<Scaler> Scaler::create(const PictureShape& from, const PictureShape& to) {
  Scaler scaler;
  scaler.from_ = from;
  scaler.to_ = to;
  scaler.context_.reset(sws_getContext(from.width, from.height, from.format, to.width, to.height, to.format,
                                       scalingFlags(from, to), nullptr, nullptr, nullptr));
  if (!scaler.context_) {
    return makeError("cannot convert " + std::to_string(from.width) + "x" + std::to_string(from.height) +
                     " pictures to " + std::to_string(to.width) + "x" + std::to_string(to.height));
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
