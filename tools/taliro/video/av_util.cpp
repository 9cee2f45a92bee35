/*
 * Thin helpers over libavutil that turn its status codes into Error values and its raw frames into
 * owning pointers. A failed call's code becomes text, put in brackets after the caller's message.
 */
#include "taliro/video/av_util.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
}

#include <limits>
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

bool frameFits(std::int64_t width, std::int64_t height) {
  silenceLibraryLog();  // the check logs every size it refuses
  // The int limits come before the casts, which would wrap: 4294967312 (2^32 + 16) would otherwise
  // be checked as 16.
  return width > 0 && height > 0 && width <= std::numeric_limits<int>::max() &&
         height <= std::numeric_limits<int>::max() &&
         av_image_check_size(static_cast<unsigned>(width), static_cast<unsigned>(height), 0, nullptr) == 0;
}

Result<FramePtr> allocateFrame(int width, int height, AVPixelFormat format) {
  FramePtr frame(av_frame_alloc());
  if (!frame) return makeError("out of memory for a video frame");
  frame->width = width;
  frame->height = height;
  frame->format = format;
  // Size and format must be set before this call, which lays out the planes from them; on failure
  // the pointer frees the frame.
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
