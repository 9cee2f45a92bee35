#pragma once
// Where encoded packets go: into a container file, or each into a file of its own (a picture
// sequence). Both stage their output and put it in place only in finish().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/result.h"
#include "taliro/video/av_codec.h"

namespace taliro::tools::video {

class PacketSink {
 public:
  virtual ~PacketSink() = default;
  // The encoder is open: the sink describes its stream and starts the output.
  virtual std::optional<Error> start(const Encoder& encoder) = 0;
  virtual std::optional<Error> write(AVPacket& packet, AVRational encoderTimeBase) = 0;
  virtual std::optional<Error> finish() = 0;
  virtual std::uint64_t bytesWritten() const = 0;
  // Whether the encoder must keep its headers apart from the packets.
  virtual bool wantsGlobalHeader() const { return false; }
};

// muxer is the library's container name ("mp4"). Errors name path.
Result<std::unique_ptr<PacketSink>> containerSink(const std::string& path, const char* muxer);

// path is a folder or a file name with a frame-number pattern (frame%03d.png). Errors name path.
Result<std::unique_ptr<PacketSink>> sequenceSink(const std::string& path, std::string_view extension);

}  // namespace taliro::tools::video
