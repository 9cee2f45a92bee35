#pragma once
// The video stream of a file, decoded frame by frame, and its frames turned into RGB pictures of any
// size. Only the frames asked for are converted.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/result.h"
#include "taliro/rgb_image.h"

namespace taliro::tools::video {

struct VideoInfo {
  std::int32_t width = 0;
  std::int32_t height = 0;
  double framesPerSecond = 0;       // the stream's average rate; 0 when it does not say
  std::int64_t durationMicros = 0;  // 0 when unknown
};

struct FrameTime {
  std::int64_t startMicros = 0;  // from the start of the stream
  std::int64_t durationMicros = 0;
};

class VideoReader {
 public:
  // Errors name path. threads 0 lets the decoder choose.
  static Result<std::unique_ptr<VideoReader>> open(const std::string& path, int threads = 0);
  ~VideoReader();
  VideoReader(const VideoReader&) = delete;
  VideoReader& operator=(const VideoReader&) = delete;

  const VideoInfo& info() const { return info_; }

  // Decodes the next frame; nullopt after the last one.
  Result<std::optional<FrameTime>> decodeNext();
  // Keeps the frame decoded last (without copying its pixels) until the next holdLast().
  void holdLast();
  // The held frame as an RGB picture of the given size, into image (its buffer is reused).
  std::optional<Error> convertHeld(RgbImage& image, std::int32_t width, std::int32_t height);

 private:
  struct Decoding;
  VideoReader(std::unique_ptr<Decoding> decoding, VideoInfo info);
  std::unique_ptr<Decoding> decoding_;
  VideoInfo info_;
};

}  // namespace taliro::tools::video
