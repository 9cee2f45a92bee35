#pragma once
// A video written frame by frame from RGB pictures: scaled to the video's size, converted to the
// codec's pixels, padded on the right and bottom where the codec needs even sides (never cropped),
// encoded and stored. Frames follow each other at a constant rate. The output appears only when
// finish() succeeds; a writer that goes before that leaves nothing behind.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "graphics/pixel_rows.h"
#include "platform/result.h"
#include "taliro/rgb_image.h"
#include "taliro/video/video_format.h"

namespace taliro::tools::video {

struct VideoSettings {
  VideoFormat format = VideoFormat::mp4;
  std::int32_t sourceWidth = 0;  // of the pictures given to write()
  std::int32_t sourceHeight = 0;
  graphics::PixelLayout sourceLayout = graphics::PixelLayout::rgb24;
  std::int32_t width = 0;  // of the video, before padding
  std::int32_t height = 0;
  std::int32_t framesPerSecond = 0;
  std::optional<int> crf;       // within crfRangeOf(format); nullopt: its standard value
  int threads = 0;              // 0: as many as the codec finds useful
  std::int64_t frameCount = 0;  // the frames that will be written, where known ahead; 0: not known
};

class VideoWriter {
 public:
  // A PNG sequence goes to a folder (every frame a file named by its number, 1 first, as many digits
  // as the last number has) or to a name with a frame-number pattern such as frame%03d.png. Errors
  // name path.
  static Result<std::unique_ptr<VideoWriter>> create(const std::string& path, const VideoSettings& settings);
  // An error when the video cannot be made at these sizes, naming the limit: what create() checks first,
  // for a caller to ask before it makes its pictures.
  static std::optional<Error> check(const VideoSettings& settings);
  ~VideoWriter();
  VideoWriter(const VideoWriter&) = delete;
  VideoWriter& operator=(const VideoWriter&) = delete;

  // The next frame; its pixels must have the source size and layout. changed, when given, holds the
  // areas where it differs from the frame written last.
  std::optional<Error> write(const graphics::PixelRows& frame,
                             std::optional<std::span<const PixelRect>> changed = std::nullopt);
  // The last frame written, once more.
  std::optional<Error> repeatLast();
  // Drains the encoder, completes the file and puts it in place.
  std::optional<Error> finish();

  std::int64_t framesWritten() const;
  // What the output holds so far.
  std::uint64_t bytesWritten() const;
  // The coded size: the video's size, padded to even sides where the codec needs it.
  std::int32_t codedWidth() const;
  std::int32_t codedHeight() const;

 private:
  struct Pipeline;
  explicit VideoWriter(std::unique_ptr<Pipeline> pipeline);
  std::optional<Error> pushConverted();
  std::unique_ptr<Pipeline> pipeline_;
};

}  // namespace taliro::tools::video
