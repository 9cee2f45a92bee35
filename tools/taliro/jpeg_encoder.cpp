/*
 * Compresses one rectangle of an RGB image into a JPEG file held in memory. encodeJpeg checks the
 * arguments, then compress drives libjpeg row by row while a Compressor owns the state. libjpeg
 * reports an error by jumping back into compress, which returns false, and the message is then
 * read from the error manager.
 */
#include "taliro/jpeg_encoder.h"

#include <cstdlib>
#include <cstring>

#include "taliro/jpeg_error_manager.h"

namespace taliro::tools {
namespace {

// Owns the compressor and the memory buffer libjpeg writes into.
class Compressor {
 public:
  Compressor() {
    // Zeroed so that the destructor can tell a compressor that was never created. The error
    // manager must be in place before jpeg_create_compress, which can already report an error.
    std::memset(&info_, 0, sizeof info_);
    info_.err = installJpegErrorManager(errors_);
  }
  ~Compressor() {
    jpeg_destroy_compress(&info_);
    std::free(buffer_);
  }
  // A copy would free the same buffer twice, and its info_.err would still point into the first
  // object.
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;

  jpeg_compress_struct& info() { return info_; }
  JpegErrorManager& errors() { return errors_; }
  unsigned char** buffer() { return &buffer_; }
  unsigned long* size() { return &size_; }
  std::string output() const { return std::string(reinterpret_cast<const char*>(buffer_), size_); }

 private:
  jpeg_compress_struct info_;
  JpegErrorManager errors_;
  unsigned char* buffer_ = nullptr;
  unsigned long size_ = 0;
};

void setUp(jpeg_compress_struct& info, PixelRect rect, int quality) {
  info.image_width = static_cast<JDIMENSION>(rect.width);
  info.image_height = static_cast<JDIMENSION>(rect.height);
  info.input_components = RgbImage::channels;
  info.in_color_space = JCS_RGB;
  // Needs in_color_space to be set already, and resets the tables, so the quality has to follow
  // it. TRUE keeps the table entries within the baseline range.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
}

// Everything that can jump back lives here, with only trivially destructible locals.
bool compress(Compressor& jpeg, const RgbImage& image, PixelRect rect, int quality) {
  jpeg_compress_struct& info = jpeg.info();
  if (setjmp(jpeg.errors().jump)) return false;
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, jpeg.buffer(), jpeg.size());
  setUp(info, rect, quality);
  jpeg_start_compress(&info, TRUE);
  // jpeg_write_scanlines advances next_scanline, which ends the loop. With rect.y = 16 and
  // next_scanline = 3 the source is row 19 of the image.
  while (info.next_scanline < info.image_height) {
    const unsigned char* start = image.row(rect.y + static_cast<std::int32_t>(info.next_scanline)) +
                                 static_cast<std::size_t>(rect.x) * RgbImage::channels;
    JSAMPROW row = const_cast<JSAMPROW>(start);  // libjpeg only reads input rows
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return true;
}

// Compares by subtraction because x + width could overflow. In an image 100 wide, x = 90 leaves 10
// columns, so a width of 20 is refused.
bool insideImage(const RgbImage& image, PixelRect rect) {
  return rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 && rect.x <= image.width &&
         image.width - rect.x >= rect.width && rect.y <= image.height && image.height - rect.y >= rect.height;
}

}  // namespace

Result<std::string> encodeJpeg(const RgbImage& image, PixelRect rect, int quality) {
  if (!insideImage(image, rect)) return makeError("the tile lies outside the frame");
  if (quality < minJpegQuality || quality > maxJpegQuality)
    return makeError("JPEG quality runs from 1 to 100");
  // Lives outside compress, so a jump does not skip its destructor.
  Compressor jpeg;
  if (!compress(jpeg, image, rect, quality)) {
    return makeError(std::string("JPEG encoding failed (") + jpeg.errors().message + ")");
  }
  return jpeg.output();
}

}  // namespace taliro::tools
