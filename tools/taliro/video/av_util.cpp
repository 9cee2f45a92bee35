/*
 * Turns the library's error codes into the project's errors, allocates frames that free
 * themselves, and quiets the library's log once per process.
 */
#include "taliro/video/av_util.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <mutex>

namespace taliro::tools::video {

std::string avErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

Error avError(const std::string& what, int code) {
  return makeError(what + " (" + avErrorText(code) + ")");
}

Result<FramePtr> allocateFrame(int width, int height, AVPixelFormat format) {
  FramePtr frame(av_frame_alloc());
  if (!frame) return makeError("out of memory for a video frame");
  frame->width = width;
  frame->height = height;
  frame->format = format;
  // The buffers are sized from the width, height and format set above, so those come first;
  // alignment 0 leaves the row alignment to the library.
  if (const int code = av_frame_get_buffer(frame.get(), 0); code < 0) {
    return avError(
        "cannot allocate a " + std::to_string(width) + "x" + std::to_string(height) + " video frame", code);
  }
  return frame;
}

void silenceLibraryLog() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

}  // namespace taliro::tools::video
