/*
 * Turns rows of picture words into server pixels and reports the span of columns that changed.
 * serverPixelFormat picks the path once from the masks and the byte order; convertRow then either
 * copies words as they are or builds each pixel through serverPixel. Both ways compare with what
 * the target row already holds, so that row must still contain the pixels of the previous
 * conversion.
 */
#include "platform/server_pixel_format.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace taliro::platform {
namespace {

// Fits an 8-bit value to the channel's width, dropping low bits or filling them with zeros. With 5
// bits at shift 11, 0xFF becomes 31 and then 0xF800.
std::uint32_t placed(const ColourChannel& channel, std::uint32_t value8) {
  const std::uint32_t scaled =
      channel.bits <= 8 ? value8 >> (8 - channel.bits) : value8 << (channel.bits - 8);
  return scaled << channel.shift;
}

template <class Word>
std::pair<int, int> convertWords(const ServerPixelFormat& format, const std::uint32_t* from, Word* to,
                                 int width) {
  // These starting values make an unchanged row come out as {width, 0}.
  int first = width, last = -1;
  for (int i = 0; i < width; ++i) {
    const auto pixel = static_cast<Word>(serverPixel(format, from[i]));
    if (to[i] != pixel) {
      to[i] = pixel;
      first = std::min(first, i);
      last = i;
    }
  }
  return {first, last + 1};
}

// Words that need no change are compared and copied as whole rows.
std::pair<int, int> copyWords(const std::uint32_t* from, std::uint32_t* to, int width) {
  // Also guards the two scans below, which have no bounds of their own and stop only at a
  // differing word.
  if (std::memcmp(from, to, static_cast<std::size_t>(width) * sizeof(std::uint32_t)) == 0) return {width, 0};
  int first = 0, last = width - 1;
  while (from[first] == to[first]) ++first;
  while (from[last] == to[last]) --last;
  // Equal words between the outermost changes are copied along: changes in columns 2 and 5 copy
  // four words and return {2, 6}.
  std::memcpy(to + first, from + first, static_cast<std::size_t>(last + 1 - first) * sizeof(std::uint32_t));
  return {first, last + 1};
}

}  // namespace

// Mask 0xF800 gives shift 11 and 5 bits; the count is the width as long as the set bits are
// adjacent. An empty mask leaves 0 bits, which rules out shiftedWords.
ColourChannel ColourChannel::of(unsigned long mask) {
  if (mask == 0) return {};
  return {std::countr_zero(mask), std::popcount(mask)};
}

ServerPixelFormat serverPixelFormat(int bitsPerPixel, unsigned long redMask, unsigned long greenMask,
                                    unsigned long blueMask, bool serverIsLittleEndian) {
  ServerPixelFormat format;
  format.red = ColourChannel::of(redMask);
  format.green = ColourChannel::of(greenMask);
  format.blue = ColourChannel::of(blueMask);
  format.bytesPerPixel = bitsPerPixel / 8;
  format.swapBytes = serverIsLittleEndian != (std::endian::native == std::endian::little);
  const bool trueColour = format.red.bits > 0 && format.green.bits > 0 && format.blue.bits > 0;
  if (bitsPerPixel == 32 && redMask == 0xFF0000 && greenMask == 0xFF00 && blueMask == 0xFF &&
      !format.swapBytes) {
    format.path = PixelPath::sameWords;
  } else if (trueColour && (bitsPerPixel == 32 || bitsPerPixel == 16)) {
    format.path = PixelPath::shiftedWords;
  }
  return format;
}

std::uint32_t serverPixel(const ServerPixelFormat& format, std::uint32_t word) {
  if (format.path == PixelPath::sameWords) return word;
  const std::uint32_t pixel = placed(format.red, (word >> 16) & 0xFF) |
                              placed(format.green, (word >> 8) & 0xFF) | placed(format.blue, word & 0xFF);
  // The masks describe the pixel as a number, so bytes are swapped only after all channels are in
  // place: a 16-bit 0xF800 becomes 0x00F8.
  if (!format.swapBytes) return pixel;
  return format.bytesPerPixel == 2 ? std::uint32_t{__builtin_bswap16(static_cast<std::uint16_t>(pixel))}
                                   : __builtin_bswap32(pixel);
}

// Expects a path other than toolkit: any size but 2 bytes is written as 32-bit words.
std::pair<int, int> convertRow(const ServerPixelFormat& format, const std::uint32_t* from, void* to,
                               int width) {
  if (format.path == PixelPath::sameWords) return copyWords(from, static_cast<std::uint32_t*>(to), width);
  if (format.bytesPerPixel == 2) return convertWords(format, from, static_cast<std::uint16_t*>(to), width);
  return convertWords(format, from, static_cast<std::uint32_t*>(to), width);
}

}  // namespace taliro::platform
