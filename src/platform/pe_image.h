#pragma once
// Where a Windows PE executable ends inside a larger byte image: the furthest of its headers, the raw data
// of its sections and its certificate table (which signing appends behind the last section). A recording
// behind a Windows player begins there.
#include <cstddef>
#include <string_view>

namespace taliro::platform {

// True when image starts with a DOS header whose PE signature lies inside image.
bool isPeImage(std::string_view image);

// The length of the PE file at the start of image (PE32 or PE32+). Anything that is not such a file, or
// whose headers point past the end of image, gives image.size(): no data behind it.
std::size_t bareImageLengthPe(std::string_view image);

}  // namespace taliro::platform
