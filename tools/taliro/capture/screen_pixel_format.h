#pragma once
// How an X server (or a PipeWire stream) lays out the pixels of a TrueColor screen, and the conversion of
// its rows to the B,G,R,X layout the recorder works in. No X types: the grabber fills this in from the
// XImage, the stream's format is mapped onto it.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/result.h"

namespace taliro::tools::capture {

struct ScreenPixelFormat {
  int depth = 24;
  int bitsPerPixel = 32;
  bool mostSignificantByteFirst = false;
  std::uint32_t redMask = 0xFF0000;
  std::uint32_t greenMask = 0x00FF00;
  std::uint32_t blueMask = 0x0000FF;
};

// 24- and 32-bit TrueColor with 8 bits per colour, in pixels of 3 or 4 bytes; an error says what the
// screen is otherwise.
std::optional<Error> checkSupportedFormat(const ScreenPixelFormat& format);

// True when the server's rows already are B,G,R,X and can be used without conversion.
bool isBgrx(const ScreenPixelFormat& format);

// Converts a block of width x height pixels.
void convertToBgrx(const unsigned char* source, std::size_t sourceStride, const ScreenPixelFormat& format,
                   std::int32_t width, std::int32_t height, unsigned char* target, std::size_t targetStride);

}  // namespace taliro::tools::capture
