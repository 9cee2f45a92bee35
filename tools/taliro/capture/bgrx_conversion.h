#pragma once
// Which of an X server's (or a PipeWire stream's) pixel formats the recorder takes, and the conversion of
// its rows to the B,G,R,X layout the recorder works in. The format is the platform's description of a
// server's pixels; the grabber makes it from the XImage, the stream's format is mapped onto it.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/result.h"
#include "platform/server_pixel_format.h"

namespace taliro::tools::capture {

// 24- and 32-bit TrueColor with 8 bits per colour, in pixels of 3 or 4 bytes; an error says what the
// screen is otherwise.
std::optional<Error> checkSupportedFormat(int depth, const platform::ServerPixelFormat& format);

// True when the server's rows already are B,G,R,X and can be used without conversion.
bool isBgrx(const platform::ServerPixelFormat& format);

// Converts a block of width x height pixels.
void convertToBgrx(const unsigned char* source, std::size_t sourceStride,
                   const platform::ServerPixelFormat& format, std::int32_t width, std::int32_t height,
                   unsigned char* target, std::size_t targetStride);

}  // namespace taliro::tools::capture
