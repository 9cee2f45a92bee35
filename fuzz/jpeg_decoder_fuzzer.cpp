// The JPEG decoder on arbitrary bytes: it returns a picture within the caps or an error, and nothing else.
#include "fuzz_support.h"
#include "graphics/jpeg_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  taliro::fuzz::checkDecoded(taliro::graphics::decodeJpeg(taliro::fuzz::bytesOf(data, size)));
  return 0;
}
