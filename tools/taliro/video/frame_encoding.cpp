#include "taliro/video/frame_encoding.h"

#include "taliro/video/av_util.h"

namespace taliro::tools::video {
namespace {

// Screen pictures are sRGB, whose primaries are BT.709's; the matrix and the limited range are what
// every player assumes for HD video, and the stream says so for the others.
constexpr ColourSignal videoColour{.matrix = AVCOL_SPC_BT709,
                                   .range = AVCOL_RANGE_MPEG,
                                   .primaries = AVCOL_PRI_BT709,
                                   .transfer = AVCOL_TRC_BT709};

AVRational timeBaseOf(const FormatRow& row, std::int32_t framesPerSecond) {
  return row.timeBaseDenominator ? AVRational{1, row.timeBaseDenominator} : AVRational{1, framesPerSecond};
}

std::vector<std::pair<std::string, std::string>> codecOptions(const FormatRow& row, std::optional<int> crf) {
  std::vector<std::pair<std::string, std::string>> options;
  for (const CodecSetting& setting : row.settings) options.emplace_back(setting.name, setting.value);
  if (row.crf) options.emplace_back("crf", std::to_string(crf.value_or(row.crf->standard)));
  return options;
}

}  // namespace

Result<std::unique_ptr<FrameEncoding>> FrameEncoding::open(const std::string& path, const FormatRow& row,
                                                           std::int32_t width, std::int32_t height,
                                                           std::int32_t framesPerSecond,
                                                           std::optional<int> crf, int threads) {
  std::unique_ptr<FrameEncoding> encoding(new FrameEncoding(path, row, framesPerSecond));
  auto sink = row.muxer ? containerSink(path, row.muxer) : sequenceSink(path, row.extension);
  if (!sink) return sink.error();
  encoding->sink_ = std::move(*sink);
  auto encoder = Encoder::open({.codecName = row.codec,
                                .width = width,
                                .height = height,
                                .pixelFormat = row.pixelFormat,
                                .timeBase = timeBaseOf(row, framesPerSecond),
                                .frameRate = {framesPerSecond, 1},
                                .globalHeader = encoding->sink_->wantsGlobalHeader(),
                                .colour = row.halfResolutionColour ? videoColour : ColourSignal{},
                                .options = codecOptions(row, crf),
                                .threads = threads});
  if (!encoder) return *encoding->named(encoder.error());
  encoding->encoder_.emplace(std::move(*encoder));
  if (auto error = encoding->sink_->start(*encoding->encoder_)) return *error;
  if (row.pixelFormat == AV_PIX_FMT_PAL8) {
    auto palette = PaletteQuantizer::create(width, height);
    if (!palette) return *encoding->named(palette.error());
    encoding->quantizer_.emplace(std::move(*palette));
  }
  auto packet = allocatePacket();
  if (!packet) return *encoding->named(packet.error());
  encoding->packet_ = std::move(*packet);
  return encoding;
}

std::optional<Error> FrameEncoding::named(std::optional<Error> error) const {
  if (error) return makeError(path_ + ": " + error->what);
  return std::nullopt;
}

// The start of frame slot n in the encoder's time base; in hundredths, the one it falls in.
std::int64_t FrameEncoding::slotStart(std::int64_t n) const {
  return row_.timeBaseDenominator
             ? av_rescale_rnd(n, row_.timeBaseDenominator, framesPerSecond_, AV_ROUND_DOWN)
             : n;
}

std::optional<Error> FrameEncoding::encode(const AVFrame& frame) {
  FramePtr stamped(quantizer_ ? nullptr : av_frame_clone(&frame));
  if (quantizer_) {
    auto mapped = quantizer_->quantize(frame);
    if (!mapped) return named(mapped.error());
    stamped = std::move(*mapped);
  }
  if (!stamped) return named(makeError("out of memory for a video frame"));
  stamped->pts = slotStart(framesSent_++);
  if (auto error = encoder_->send(stamped.get())) return named(error);
  return drain();
}

// Every packet the encoder has ready goes to the sink. A frame lasts one slot: one tick of the
// frame-rate time base, or for GIF (whose encoder gives each packet as its frame comes) the hundredths up
// to the next slot.
std::optional<Error> FrameEncoding::drain() {
  for (;;) {
    auto state = encoder_->receive(packet_.get());
    if (!state) return named(state.error());
    if (*state != CodecState::ready) return std::nullopt;
    packet_->duration = slotStart(packetsWritten_ + 1) - slotStart(packetsWritten_);
    ++packetsWritten_;
    auto error = sink_->write(*packet_, encoder_->context().time_base);
    av_packet_unref(packet_.get());
    if (error) return error;
  }
}

std::optional<Error> FrameEncoding::finish() {
  if (auto error = encoder_->send(nullptr)) return named(error);
  if (auto error = drain()) return error;
  return sink_->finish();
}

}  // namespace taliro::tools::video
