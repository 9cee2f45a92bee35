#pragma once
// The libavutil adapter: owned frames, error texts, the library's log kept off the terminal.
extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <cstdint>
#include <memory>
#include <string>

#include "platform/result.h"

namespace taliro::tools::video {

struct FrameDeleter {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

// "Invalid data found when processing input" and the like.
std::string avErrorText(int code);

// An error saying what failed and the library's reason: "cannot open the encoder (Invalid argument)".
Error avError(const std::string& what, int code);

// Whether the libraries make and take frames of this size: (width + 128) x (height + 128) under 2^28
// pixels, so 16255 x 16255 at most for a square (av_image_check_size).
bool frameFits(std::int64_t width, std::int64_t height);

// A frame with its own buffers, rows aligned for the codecs.
Result<FramePtr> allocateFrame(int width, int height, AVPixelFormat format);

// The libraries speak only through our errors: their own log lines (encoder statistics, decoder
// complaints about every damaged packet) would flood the terminal. Safe to call more than once.
void silenceLibraryLog();

}  // namespace taliro::tools::video
