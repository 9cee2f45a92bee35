#pragma once
// Frames in the codec's pixels to a finished output: reduced to a palette (GIF), stamped with the time of
// their slot, encoded, and the packets written to the container or picture files.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/result.h"
#include "taliro/video/av_codec.h"
#include "taliro/video/av_filter.h"
#include "taliro/video/format_table.h"
#include "taliro/video/packet_sink.h"

namespace taliro::tools::video {

class FrameEncoding {
 public:
  // Errors name path.
  static Result<std::unique_ptr<FrameEncoding>> open(const std::string& path, const FormatRow& row,
                                                     std::int32_t width, std::int32_t height,
                                                     std::int32_t framesPerSecond, std::optional<int> crf,
                                                     int threads);

  // The next slot's frame.
  std::optional<Error> encode(const AVFrame& frame);
  // Drains the encoder and completes the output.
  std::optional<Error> finish();
  std::uint64_t bytesWritten() const { return sink_->bytesWritten(); }

 private:
  FrameEncoding(std::string path, const FormatRow& row, std::int32_t framesPerSecond)
      : path_(std::move(path)), row_(row), framesPerSecond_(framesPerSecond) {}
  std::optional<Error> named(std::optional<Error> error) const;
  std::int64_t slotStart(std::int64_t n) const;
  std::optional<Error> drain();

  std::string path_;
  const FormatRow& row_;
  std::int32_t framesPerSecond_;
  std::unique_ptr<PacketSink> sink_;
  std::optional<Encoder> encoder_;
  std::optional<PaletteQuantizer> quantizer_;  // GIF only
  PacketPtr packet_;
  std::int64_t framesSent_ = 0;
  std::int64_t packetsWritten_ = 0;
};

}  // namespace taliro::tools::video
