/*
 * Decodes a PNG held in memory into a tightly packed RGB picture through libpng's simplified API.
 * Control runs in a fixed order: libpng parses the header, the size is checked against the frame
 * limits, the output format is set, and only then are pixels decoded into the result's buffer.
 * Errors carry the text libpng leaves in its image struct.
 */
#include "taliro/pack/png_reader.h"

#include <png.h>

#include <cstring>
#include <string>

namespace taliro::tools {
namespace {

constexpr std::string_view pngSignature = "\x89PNG\r\n\x1a\n";

// Frees libpng's state however the read ends.
class PngImage {
 public:
  PngImage() {
    // libpng expects a zeroed struct with the version set; freeing one whose read never began does
    // nothing.
    std::memset(&image_, 0, sizeof image_);
    image_.version = PNG_IMAGE_VERSION;
  }
  ~PngImage() { png_image_free(&image_); }
  // A copy would free the same libpng state twice.
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;

  png_image& get() { return image_; }
  std::string message() const { return image_.message; }

 private:
  png_image image_;
};

}  // namespace

bool looksLikePng(std::string_view bytes) {
  return bytes.starts_with(pngSignature);
}

Result<RgbImage> decodePng(std::string_view bytes) {
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.get(), bytes.data(), bytes.size())) {
    return makeError("not a readable PNG file (" + png.message() + ")");
  }
  // Only the header has been read, so an oversized picture is refused before its pixel buffer is
  // allocated.
  if (!fitsFrameLimits(png.get().width, png.get().height)) {
    return makeError("the PNG picture is larger than a frame may be");
  }
  png.get().format = PNG_FORMAT_RGB;
  RgbImage image;
  image.width = static_cast<std::int32_t>(png.get().width);
  image.height = static_cast<std::int32_t>(png.get().height);
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                      RgbImage::channels);
  const png_color white{255, 255, 255};
  // Stride 0 means rows without padding, so a 4 by 2 picture fills 24 bytes.
  if (!png_image_finish_read(&png.get(), &white, image.pixels.data(), 0, nullptr)) {
    return makeError("damaged PNG file (" + png.message() + ")");
  }
  return image;
}

}  // namespace taliro::tools
