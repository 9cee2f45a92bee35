#pragma once
// Where an ELF executable ends inside a larger byte image. A recording is the bare player followed by
// its data, so the player finds where its own file would end from its ELF headers: the furthest of the
// header tables, the segments and the sections that occupy file bytes. That stays right for any
// stripped or rebuilt player, with no length baked into the build.
#include <cstddef>
#include <string_view>

namespace taliro::platform {

// The length of the ELF file at the start of image (64- or 32-bit, little-endian). Anything that is
// not such a file, or whose headers point past the end of image, gives image.size(): no data behind it.
std::size_t bareImageLength(std::string_view image);

}  // namespace taliro::platform
