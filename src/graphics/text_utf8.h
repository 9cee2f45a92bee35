#pragma once
// UTF-8 to code points, for the font renderer, which looks glyphs up by Unicode character.
#include <string>
#include <string_view>

namespace taliro::graphics {

// Malformed sequences become U+FFFD each, so every byte of the input is accounted for.
std::u32string decodeUtf8(std::string_view utf8);

}  // namespace taliro::graphics
