#pragma once
// How an X server's true-colour visual lays out its pixels, as the panel shows our picture words
// (0xAARRGGBB) and the recorder reads the screen; the conversion of our rows to the server's that also
// finds what changed. Plain code without the X headers, so it is tested headless.
#include <cstdint>
#include <utility>

namespace taliro::platform {

enum class PixelPath {
  sameWords,     // 32 bits, x8r8g8b8 in our byte order: the words as they are
  shiftedWords,  // 16 or 32 bits, any true-colour masks: each channel shifted into place
  toolkit,       // anything else: left to the toolkit
};

struct ColourChannel {
  int shift = 0;
  int bits = 0;
  static ColourChannel of(unsigned long mask);
};

struct ServerPixelFormat {
  PixelPath path = PixelPath::toolkit;
  ColourChannel red, green, blue;
  int bytesPerPixel = 4;
  bool swapBytes = false;  // the server's byte order is not ours
};

// From what an XImage of the visual says of itself.
ServerPixelFormat serverPixelFormat(int bitsPerPixel, unsigned long redMask, unsigned long greenMask,
                                    unsigned long blueMask, bool serverIsLittleEndian);

// One picture word as the server's pixel, in the server's byte order, in the low bytesPerPixel bytes.
std::uint32_t serverPixel(const ServerPixelFormat& format, std::uint32_t word);

// Converts width words of from into the server pixels at to (bytesPerPixel each), word by word; returns
// the first and one past the last column whose pixel changed, first >= second when none did.
std::pair<int, int> convertRow(const ServerPixelFormat& format, const std::uint32_t* from, void* to,
                               int width);

}  // namespace taliro::platform
