#include "taliro/video/video_writer.h"

#include <algorithm>
#include <thread>

#include "taliro/video/encoding_thread.h"
#include "taliro/video/format_table.h"
#include "taliro/video/frame_conversion.h"
#include "taliro/video/frame_pool.h"
#include "taliro/video/video_size_limits.h"

namespace taliro::tools::video {
namespace {

// The pixels the codec is given: GIF frames go through the palette filters, which take BGRA.
AVPixelFormat convertedFormat(const FormatRow& row) {
  return row.pixelFormat == AV_PIX_FMT_PAL8 ? AV_PIX_FMT_BGRA : row.pixelFormat;
}

ConversionShape conversionOf(const VideoSettings& settings) {
  return {.sourceWidth = settings.sourceWidth,
          .sourceHeight = settings.sourceHeight,
          .sourceLayout = settings.sourceLayout,
          .width = settings.width,
          .height = settings.height,
          .format = convertedFormat(rowOf(settings.format))};
}

// A codec that gives each thread a frame keeps no more of them busy than the video has frames: a short
// video starts no more, and sets up no frame buffers and look-ahead for threads that would only wait.
int threadsFor(const FormatRow& row, const VideoSettings& settings) {
  if (settings.threads != 0 || !row.threadPerFrame || settings.frameCount < 1) return settings.threads;
  const std::int64_t processors = std::max(1u, std::thread::hardware_concurrency());
  return settings.frameCount <= processors ? static_cast<int>(settings.frameCount) : 0;
}

}  // namespace

// Frames are converted on the caller's thread into the conversion's picture, which stays ours (a frame
// that changed in a few places is converted only there), copied into a frame of the pool and handed to
// the encoding thread. The pool is declared before the encoding so that it outlives the encoder.
struct VideoWriter::Pipeline {
  std::string path;
  std::optional<FrameConversion> conversion;
  std::optional<FramePool> pool;
  // Declared after conversion and so destroyed before it, while the frame handed to push() still
  // exists.
  std::optional<EncodingThread> encoding;
  std::int64_t framesWritten = 0;

  // The conversion is not told the path, so its errors get it here. The encoder is given the path
  // when opened, and its errors pass through unchanged.
  std::optional<Error> named(std::optional<Error> error) const {
    if (error) return makeError(path + ": " + error->what);
    return std::nullopt;
  }
};

VideoWriter::VideoWriter(std::unique_ptr<Pipeline> pipeline) : pipeline_(std::move(pipeline)) {}
VideoWriter::~VideoWriter() = default;

Result<std::unique_ptr<VideoWriter>> VideoWriter::create(const std::string& path,
                                                         const VideoSettings& settings) {
  silenceLibraryLog();
  if (auto refused = check(settings)) return *refused;
  const FormatRow& row = rowOf(settings.format);
  auto pipeline = std::make_unique<Pipeline>();
  pipeline->path = path;
  auto conversion = FrameConversion::create(conversionOf(settings));
  if (!conversion) return *pipeline->named(conversion.error());
  pipeline->conversion.emplace(std::move(*conversion));
  const AVFrame& coded = pipeline->conversion->frame();
  pipeline->pool.emplace(coded.width, coded.height, static_cast<AVPixelFormat>(coded.format));
  auto encoding = FrameEncoding::open(path, row, coded.width, coded.height, settings.framesPerSecond,
                                      settings.crf, threadsFor(row, settings));
  if (!encoding) return encoding.error();
  pipeline->encoding.emplace(std::move(*encoding));
  return std::unique_ptr<VideoWriter>(new VideoWriter(std::move(pipeline)));
}

std::optional<Error> VideoWriter::check(const VideoSettings& settings) {
  return checkVideoSize(rowOf(settings.format), conversionOf(settings));
}

std::optional<Error> VideoWriter::write(const graphics::PixelRows& frame,
                                        std::optional<std::span<const PixelRect>> changed) {
  if (auto error = pipeline_->named(pipeline_->conversion->convert(frame, changed))) return error;
  return pushConverted();
}

std::optional<Error> VideoWriter::pushConverted() {
  auto lent = pipeline_->pool->take();
  if (!lent) return pipeline_->named(lent.error());
  if (const int code = av_frame_copy(lent->get(), &pipeline_->conversion->frame()); code < 0) {
    return pipeline_->named(avError("cannot copy a video frame", code));
  }
  if (auto error = pipeline_->encoding->push(std::move(*lent))) return error;
  ++pipeline_->framesWritten;
  return std::nullopt;
}

std::optional<Error> VideoWriter::repeatLast() {
  if (pipeline_->framesWritten == 0) return pushConverted();
  if (auto error = pipeline_->encoding->pushRepeat()) return error;
  ++pipeline_->framesWritten;
  return std::nullopt;
}

std::optional<Error> VideoWriter::finish() {
  return pipeline_->encoding->finish();
}

std::int64_t VideoWriter::framesWritten() const {
  return pipeline_->framesWritten;
}
std::uint64_t VideoWriter::bytesWritten() const {
  return pipeline_->encoding->bytesWritten();
}
std::int32_t VideoWriter::codedWidth() const {
  return pipeline_->conversion->frame().width;
}
std::int32_t VideoWriter::codedHeight() const {
  return pipeline_->conversion->frame().height;
}

}  // namespace taliro::tools::video
