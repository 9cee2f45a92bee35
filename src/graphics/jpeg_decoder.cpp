// The one adapter to libjpeg(-turbo). libjpeg reports errors by calling error_exit, which must not
// return, so each library call runs inside a small function that sets a jump target first and keeps only
// trivially destructible locals alive across it; everything owning memory lives in the caller.
//
// Truncated data fails. libjpeg alone would warn, pretend the rest is an end marker and fill the missing
// rows with grey; a tile is painted over the previous frame, so a grey block would replace good pixels,
// while a failed tile draws nothing and leaves the previous picture, which is the lesser damage.
#include "graphics/jpeg_decoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
// After jpeglib.h, which it needs: the warning codes.
#include <jerror.h>

namespace taliro::graphics {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;  // first, so libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  errors->base.format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings that mean data is missing end the decode; the other ones (stray bytes) are harmless.
void onMessage(j_common_ptr info, int level) {
  const int code = info->err->msg_code;
  if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) onError(info);
}

// Owns the decompressor; destroying it also frees everything libjpeg allocated from its pools.
class Decompressor {
 public:
  Decompressor() {
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;
    errors.message[0] = '\0';
  }
  ~Decompressor() {
    if (created) jpeg_destroy_decompress(&info);
  }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  jpeg_decompress_struct info{};
  ErrorManager errors{};
  bool created = false;
};

bool readHeader(Decompressor& d, const std::uint8_t* bytes, std::size_t size) {
  if (setjmp(d.errors.jump)) return false;
  jpeg_create_decompress(&d.info);
  d.created = true;
  jpeg_mem_src(&d.info, bytes, static_cast<unsigned long>(size));
  jpeg_read_header(&d.info, TRUE);
  // Grey and colour come out directly as 0xAARRGGBB words; CMYK is converted by hand below.
  const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
  d.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  return true;
}

bool start(Decompressor& d) {
  if (setjmp(d.errors.jump)) return false;
  return jpeg_start_decompress(&d.info) != 0;
}

// Adobe writes CMYK inverted, which is what nearly every CMYK JPEG in the wild carries.
void convertCmykRow(const JSAMPLE* in, Pixel* out, JDIMENSION width) {
  for (JDIMENSION x = 0; x < width; ++x) {
    const unsigned k = in[x * 4 + 3];
    out[x] = opaque(static_cast<std::uint8_t>(in[x * 4] * k / 255),
                    static_cast<std::uint8_t>(in[x * 4 + 1] * k / 255),
                    static_cast<std::uint8_t>(in[x * 4 + 2] * k / 255));
  }
}

bool readRows(Decompressor& d, Pixel* pixels, JDIMENSION width) {
  if (setjmp(d.errors.jump)) return false;
  const bool cmyk = d.info.out_color_space == JCS_CMYK;
  JSAMPARRAY cmykRow =
      cmyk ? (*d.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d.info), JPOOL_IMAGE, width * 4, 1)
           : nullptr;
  while (d.info.output_scanline < d.info.output_height) {
    Pixel* out = pixels + std::size_t{d.info.output_scanline} * width;
    JSAMPROW row = cmyk ? cmykRow[0] : reinterpret_cast<JSAMPROW>(out);
    if (jpeg_read_scanlines(&d.info, &row, 1) != 1) return false;
    if (cmyk) convertCmykRow(cmykRow[0], out, width);
  }
  jpeg_finish_decompress(&d.info);
  return true;
}

Error failure(const Decompressor& d, const char* step) {
  return makeError(std::string("JPEG ") + step + ": " + d.errors.message);
}

}  // namespace

Result<Picture> decodeJpeg(std::span<const std::uint8_t> data) {
  Decompressor d;
  if (!readHeader(d, data.data(), data.size())) return failure(d, "header");
  const std::int64_t width = d.info.image_width, height = d.info.image_height;
  // Checked before libjpeg sets up its buffers for the whole picture.
  if (width > maxSide || height > maxSide || width * height > maxDecodedPixels) {
    return makeError("JPEG too large");
  }
  if (!start(d)) return failure(d, "start");
  if (std::int64_t{d.info.output_width} != width || std::int64_t{d.info.output_height} != height) {
    return makeError("JPEG output size differs from its header");
  }
  Result<Picture> picture = Picture::createUnfilled(width, height);
  if (!picture) return picture;
  if (!readRows(d, picture->pixels().data(), d.info.output_width)) return failure(d, "data");
  return picture;
}

}  // namespace taliro::graphics
