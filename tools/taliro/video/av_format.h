#pragma once
// The libavformat adapter: a muxer that writes a container into a file we opened, and a demuxer that
// reads the video stream of a file. Both do their own file I/O through the descriptor, so a path is only
// ever a path: the library never sees it and cannot take it for a network address or a device.
extern "C" {
#include <libavformat/avformat.h>
}

#include <memory>
#include <optional>
#include <string>

#include "platform/input_file.h"
#include "platform/result.h"
#include "taliro/video/av_codec.h"

namespace taliro::tools::video {

struct IoContextDeleter {
  void operator()(AVIOContext* io) const;
};
using IoContextPtr = std::unique_ptr<AVIOContext, IoContextDeleter>;

struct OutputContextDeleter {
  void operator()(AVFormatContext* context) const { avformat_free_context(context); }
};
struct InputContextDeleter {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};

class Muxer {
 public:
  // formatName is the library's name of the container ("mp4", "webm", "matroska", "gif"). fd stays the
  // caller's; it must be seekable, since some containers go back to fill in sizes.
  static Result<std::unique_ptr<Muxer>> open(const char* formatName, int fd);
  // A muxer given up after its header still holds the packets it was interleaving; ending the container
  // is what frees them (the output is being thrown away, so what it writes does not matter).
  ~Muxer();

  // Whether the encoder must keep its headers apart from the packets (AV_CODEC_FLAG_GLOBAL_HEADER).
  bool wantsGlobalHeader() const;

  // The one video stream, described by the opened encoder; then the container's header.
  std::optional<Error> start(const Encoder& encoder);
  // A packet in the encoder's time base.
  std::optional<Error> write(AVPacket& packet, AVRational encoderTimeBase);
  // The trailer, and everything flushed to the descriptor.
  std::optional<Error> finish();
  std::uint64_t bytesWritten() const;

 private:
  Muxer() = default;
  IoContextPtr io_;  // outlives the context, which writes through it
  std::unique_ptr<AVFormatContext, OutputContextDeleter> context_;
  AVStream* stream_ = nullptr;
  std::int64_t lastDuration_ = 0;  // of the last packet, in the stream's time base
  bool headerWritten_ = false;
  bool finished_ = false;
};

class Demuxer {
 public:
  // Opens path and finds its video stream. Only the video containers in the format list below are read,
  // and a file that names other files or addresses to read gets none of them.
  static Result<std::unique_ptr<Demuxer>> open(const std::string& path);
  ~Demuxer();
  Demuxer(const Demuxer&) = delete;
  Demuxer& operator=(const Demuxer&) = delete;

  const AVStream& videoStream() const { return *context_->streams[streamIndex_]; }
  // How long the video stream lasts, by the stream or else by the container; 0 when neither says.
  std::int64_t durationMicros() const;

  // The next packet of the video stream; false at the end of the file.
  Result<bool> readVideoPacket(AVPacket& packet);

 private:
  Demuxer() = default;
  std::optional<platform::InputFile> input_;  // outlives the I/O context that reads it
  IoContextPtr io_;
  std::unique_ptr<AVFormatContext, InputContextDeleter> context_;
  int streamIndex_ = -1;
};

// The containers Demuxer reads, by the library's names, and as a user knows them.
inline constexpr const char* readableContainers =
    "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,gif,avi,flv,mpegts,ogg,asf";
inline constexpr const char* readableDescription =
    "it reads MP4, MOV, MKV, WebM, GIF, AVI, FLV, MPEG-TS, Ogg and WMV/ASF videos";

}  // namespace taliro::tools::video
