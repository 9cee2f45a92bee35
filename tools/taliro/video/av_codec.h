#pragma once
// The libavcodec adapter: an encoder that turns frames into packets and a decoder that turns packets
// into frames, each owning its codec context.
extern "C" {
#include <libavcodec/avcodec.h>
}

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/result.h"

namespace taliro::tools::video {

struct PacketDeleter {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
Result<PacketPtr> allocatePacket();

struct CodecContextDeleter {
  void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextDeleter>;

// What a send or a receive left the codec in.
enum class CodecState {
  ready,       // a packet or frame was given
  needsInput,  // give it more before asking again
  ended,       // drained: nothing more will come
};

// How the RGB pictures were turned into Y'CbCr, written into the stream so players turn them back alike.
struct ColourSignal {
  AVColorSpace matrix = AVCOL_SPC_UNSPECIFIED;
  AVColorRange range = AVCOL_RANGE_UNSPECIFIED;
  AVColorPrimaries primaries = AVCOL_PRI_UNSPECIFIED;
  AVColorTransferCharacteristic transfer = AVCOL_TRC_UNSPECIFIED;
};

struct EncoderSettings {
  std::string codecName;  // "libx264", "libvpx-vp9", "gif", "png"
  int width = 0;
  int height = 0;
  AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
  AVRational timeBase{1, 1};
  AVRational frameRate{0, 1};
  bool globalHeader = false;  // the container keeps the codec's headers apart from the packets
  ColourSignal colour;
  std::vector<std::pair<std::string, std::string>> options;  // the codec's own settings: "crf", "preset"
  int threads = 0;                                           // 0: the codec chooses
};

class Encoder {
 public:
  static Result<Encoder> open(const EncoderSettings& settings);

  // frame nullptr starts draining.
  std::optional<Error> send(const AVFrame* frame);
  Result<CodecState> receive(AVPacket* packet);

  const AVCodecContext& context() const { return *context_; }

 private:
  explicit Encoder(CodecContextPtr context) : context_(std::move(context)) {}
  CodecContextPtr context_;
};

class Decoder {
 public:
  // The decoder for a stream's codec; threads 0 lets the library choose. A frame of more than maxPixels
  // pixels is an error before it is allocated.
  static Result<Decoder> open(const AVCodecParameters& parameters, AVRational timeBase, int threads,
                              std::int64_t maxPixels);

  // packet nullptr starts draining.
  std::optional<Error> send(const AVPacket* packet);
  Result<CodecState> receive(AVFrame* frame);

  const AVCodecContext& context() const { return *context_; }

 private:
  explicit Decoder(CodecContextPtr context) : context_(std::move(context)) {}
  CodecContextPtr context_;
};

}  // namespace taliro::tools::video
