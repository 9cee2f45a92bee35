// Where the bare player ends inside its own file, from its ELF headers. The length never passes the
// image, and it is stable: the image cut at that length, or grown behind it, gives the same length.
#include <string>

#include "fuzz_support.h"
#include "platform/elf_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace taliro;
  const std::string_view image = fuzz::textOf(data, size);
  const std::size_t length = platform::bareImageLength(image);
  fuzz::require(length <= image.size(), "the bare length lies inside the image");
  if (length < image.size()) {
    fuzz::require(platform::bareImageLength(image.substr(0, length)) == length,
                  "cutting at the length keeps it");
    const std::string grown = std::string(image) + "<lei>BBBB";
    fuzz::require(platform::bareImageLength(grown) == length, "data behind the player do not move it");
  }
  return 0;
}
