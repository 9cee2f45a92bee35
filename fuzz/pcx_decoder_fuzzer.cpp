// The PCX decoder on arbitrary bytes: it returns a picture within the caps or an error, and nothing else;
// a window of it decodes to the same pixels, or fails with it.
#include "fuzz_support.h"
#include "graphics/pcx_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  taliro::fuzz::checkWindows(taliro::graphics::decodePcx, taliro::fuzz::bytesOf(data, size));
  return 0;
}
