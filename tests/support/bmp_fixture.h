#pragma once
// Small BMP pictures for fixtures: a tile picture that every player decoder accepts, made in code.
#include <cstdint>
#include <string>

namespace taliro::test {

// A bottom-up 24-bit BMP of one colour (0xRRGGBB). Sizes are small fixtures: at most 4096 by 4096.
std::string solidBmp(std::int32_t width, std::int32_t height, std::uint32_t rgb);

}  // namespace taliro::test
