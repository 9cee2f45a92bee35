/*
 * Decodes a JPEG file from memory into an RgbImage. decodeJpeg reads the header first, checks the
 * size, allocates the pixels and only then reads the rows into them. Both libjpeg stages use the
 * same Decompressor and return false when an error jumps back.
 */
#include "taliro/jpeg_reader.h"

#include <cstring>
#include <string>

#include "taliro/jpeg_error_manager.h"

namespace taliro::tools {
namespace {

class Decompressor {
 public:
  Decompressor() {
    // Zeroed so that the destructor can run even if jpeg_create_decompress fails.
    std::memset(&info_, 0, sizeof info_);
    info_.err = installJpegErrorManager(errors_);
  }
  ~Decompressor() { jpeg_destroy_decompress(&info_); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  jpeg_decompress_struct& info() { return info_; }
  JpegErrorManager& errors() { return errors_; }

 private:
  jpeg_decompress_struct info_;
  JpegErrorManager errors_;
};

// Everything that can jump back lives here, with only trivially destructible locals; the image was
// sized from the header by readHeader before the scanlines are read.
bool readHeader(Decompressor& jpeg, std::string_view bytes) {
  jpeg_decompress_struct& info = jpeg.info();
  if (setjmp(jpeg.errors().jump)) return false;
  jpeg_create_decompress(&info);
  // libjpeg does not copy the input, so bytes must stay valid until readPixels is done.
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Has to be set after the header is read, which picks a default, and before decompression
  // starts.
  info.out_color_space = JCS_RGB;
  return true;
}

bool readPixels(Decompressor& jpeg, RgbImage& image) {
  jpeg_decompress_struct& info = jpeg.info();
  // Set anew, because the jump target from readHeader died when that function returned.
  if (setjmp(jpeg.errors().jump)) return false;
  jpeg_start_decompress(&info);
  // A different number of components would make the rows longer or shorter than those of the
  // image.
  if (info.output_components != RgbImage::channels) return false;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.row(static_cast<std::int32_t>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

bool looksLikeJpeg(std::string_view bytes) {
  // Only the first three bytes are compared: the start-of-image marker and the first byte of the
  // next marker.
  return bytes.starts_with("\xff\xd8\xff");
}

Result<RgbImage> decodeJpeg(std::string_view bytes) {
  Decompressor jpeg;
  if (!readHeader(jpeg, bytes)) {
    return makeError(std::string("not a readable JPEG file (") + jpeg.errors().message + ")");
  }
  // Checked before the allocation, so the sizes a file claims cannot ask for more memory than a
  // frame may take.
  if (!fitsFrameLimits(jpeg.info().image_width, jpeg.info().image_height)) {
    return makeError("the JPEG picture is larger than a frame may be");
  }
  RgbImage image;
  image.width = static_cast<std::int32_t>(jpeg.info().image_width);
  image.height = static_cast<std::int32_t>(jpeg.info().image_height);
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                      RgbImage::channels);
  // Warnings do not jump, so rows that libjpeg filled in for missing data are caught here by the
  // flag.
  if (!readPixels(jpeg, image) || jpeg.errors().warned) {
    return makeError(std::string("damaged JPEG file (") + jpeg.errors().message + ")");
  }
  return image;
}

}  // namespace taliro::tools
