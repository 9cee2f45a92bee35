#include "taliro/video/video_writer.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <cstring>

#include "taliro/video/av_codec.h"
#include "taliro/video/av_filter.h"
#include "taliro/video/av_util.h"
#include "taliro/video/format_table.h"
#include "taliro/video/packet_sink.h"
#include "taliro/video/sw_scale.h"

namespace taliro::tools::video {
namespace {

// Screen pictures are sRGB, whose primaries are BT.709's; the matrix and the limited range are what
// every player assumes for HD video, and the stream says so for the others.
constexpr ColourSignal videoColour{.matrix = AVCOL_SPC_BT709,
                                   .range = AVCOL_RANGE_MPEG,
                                   .primaries = AVCOL_PRI_BT709,
                                   .transfer = AVCOL_TRC_BT709};

AVPixelFormat pixelFormatOf(graphics::PixelLayout layout) {
  return layout == graphics::PixelLayout::rgb24 ? AV_PIX_FMT_RGB24 : AV_PIX_FMT_BGR0;
}

std::int32_t padded(std::int32_t side, bool even) {
  return even ? side + (side & 1) : side;
}

// The pixels the codec is given: GIF frames go through the palette filters, which take BGRA.
AVPixelFormat convertedFormat(const FormatRow& row) {
  return row.pixelFormat == AV_PIX_FMT_PAL8 ? AV_PIX_FMT_BGRA : row.pixelFormat;
}

AVRational timeBaseOf(const FormatRow& row, std::int32_t framesPerSecond) {
  return row.timeBaseDenominator ? AVRational{1, row.timeBaseDenominator} : AVRational{1, framesPerSecond};
}

// The right column and bottom row of a planar 8-bit picture repeat its last real ones, so the padding
// looks like the edge it continues and costs the codec nothing.
void padEdges(AVFrame& frame, std::int32_t width, std::int32_t height) {
  const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format));
  for (int plane = 0; plane < av_pix_fmt_count_planes(static_cast<AVPixelFormat>(frame.format)); ++plane) {
    const bool chroma = plane == 1 || plane == 2;
    const int shiftX = chroma ? descriptor->log2_chroma_w : 0;
    const int shiftY = chroma ? descriptor->log2_chroma_h : 0;
    const int realWidth = AV_CEIL_RSHIFT(width, shiftX);
    const int realHeight = AV_CEIL_RSHIFT(height, shiftY);
    const int codedWidth = AV_CEIL_RSHIFT(frame.width, shiftX);
    const int codedHeight = AV_CEIL_RSHIFT(frame.height, shiftY);
    std::uint8_t* data = frame.data[plane];
    const int stride = frame.linesize[plane];
    for (int y = 0; y < realHeight && codedWidth > realWidth; ++y) {
      std::uint8_t* row = data + static_cast<std::ptrdiff_t>(y) * stride;
      std::memset(row + realWidth, row[realWidth - 1], static_cast<std::size_t>(codedWidth - realWidth));
    }
    for (int y = realHeight; y < codedHeight; ++y) {
      std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                  data + static_cast<std::ptrdiff_t>(realHeight - 1) * stride,
                  static_cast<std::size_t>(codedWidth));
    }
  }
}

std::vector<std::pair<std::string, std::string>> codecOptions(const FormatRow& row, std::optional<int> crf) {
  std::vector<std::pair<std::string, std::string>> options;
  for (const CodecSetting& setting : row.settings) options.emplace_back(setting.name, setting.value);
  if (row.crf) options.emplace_back("crf", std::to_string(crf.value_or(row.crf->standard)));
  return options;
}

}  // namespace

struct VideoWriter::Pipeline {
  const FormatRow& row;
  VideoSettings settings;
  std::string path;
  std::unique_ptr<PacketSink> sink;
  std::optional<Encoder> encoder;
  std::optional<Scaler> scaler;
  std::optional<PaletteQuantizer> quantizer;  // GIF only
  FramePtr converted;                         // the last frame, in the codec's pixels and size
  PacketPtr packet;
  std::int64_t framesSent = 0;
  std::int64_t packetsWritten = 0;

  Pipeline(const FormatRow& formatRow, const VideoSettings& videoSettings, std::string outputPath)
      : row(formatRow), settings(videoSettings), path(std::move(outputPath)) {}

  std::optional<Error> named(std::optional<Error> error) const {
    if (error) return makeError(path + ": " + error->what);
    return std::nullopt;
  }

  // The start of frame slot n in the encoder's time base; in hundredths, the one it falls in.
  std::int64_t slotStart(std::int64_t n) const {
    return row.timeBaseDenominator
               ? av_rescale_rnd(n, row.timeBaseDenominator, settings.framesPerSecond, AV_ROUND_DOWN)
               : n;
  }

  std::optional<Error> open() {
    auto opened = row.muxer ? containerSink(path, row.muxer) : sequenceSink(path, row.extension);
    if (!opened) return opened.error();
    sink = std::move(*opened);
    const std::int32_t codedWidth = padded(settings.width, row.halfResolutionColour);
    const std::int32_t codedHeight = padded(settings.height, row.halfResolutionColour);
    auto started = Encoder::open({.codecName = row.codec,
                                  .width = codedWidth,
                                  .height = codedHeight,
                                  .pixelFormat = row.pixelFormat,
                                  .timeBase = timeBaseOf(row, settings.framesPerSecond),
                                  .frameRate = {settings.framesPerSecond, 1},
                                  .globalHeader = sink->wantsGlobalHeader(),
                                  .colour = row.halfResolutionColour ? videoColour : ColourSignal{},
                                  .options = codecOptions(row, settings.crf),
                                  .threads = settings.threads});
    if (!started) return named(started.error());
    encoder.emplace(std::move(*started));
    if (auto error = sink->start(*encoder)) return error;
    return openConversion(codedWidth, codedHeight);
  }

  std::optional<Error> openConversion(std::int32_t codedWidth, std::int32_t codedHeight) {
    const AVPixelFormat format = convertedFormat(row);
    const bool yuv = row.halfResolutionColour;
    auto created = Scaler::create(
        {settings.sourceWidth, settings.sourceHeight, pixelFormatOf(settings.sourceLayout)},
        {settings.width, settings.height, format, yuv ? videoColour.matrix : AVCOL_SPC_UNSPECIFIED,
         yuv ? videoColour.range : AVCOL_RANGE_UNSPECIFIED});
    if (!created) return named(created.error());
    scaler.emplace(std::move(*created));
    auto frame = allocateFrame(codedWidth, codedHeight, format);
    if (!frame) return named(frame.error());
    converted = std::move(*frame);
    if (row.pixelFormat == AV_PIX_FMT_PAL8) {
      auto palette = PaletteQuantizer::create(codedWidth, codedHeight);
      if (!palette) return named(palette.error());
      quantizer.emplace(std::move(*palette));
    }
    auto allocated = allocatePacket();
    if (!allocated) return named(allocated.error());
    packet = std::move(*allocated);
    return std::nullopt;
  }

  std::optional<Error> convert(const graphics::PixelRows& frame) {
    // The encoder may still hold the previous picture; a fresh buffer then takes this one.
    if (const int code = av_frame_make_writable(converted.get()); code < 0) {
      return named(avError("cannot allocate a video frame", code));
    }
    const std::uint8_t* planes[] = {frame.firstRow, nullptr, nullptr, nullptr};
    const int strides[] = {static_cast<int>(frame.strideBytes), 0, 0, 0};
    scaler->scale(planes, strides, *converted);
    if (row.halfResolutionColour) padEdges(*converted, settings.width, settings.height);
    return std::nullopt;
  }

  std::optional<Error> sendConverted() {
    FramePtr quantized;
    AVFrame* frame = converted.get();
    if (quantizer) {
      auto mapped = quantizer->quantize(*converted);
      if (!mapped) return named(mapped.error());
      quantized = std::move(*mapped);
      frame = quantized.get();
    }
    frame->pts = slotStart(framesSent);
    ++framesSent;
    if (auto error = encoder->send(frame)) return named(error);
    return drain();
  }

  // Every packet the encoder has ready goes to the sink. A frame lasts one slot: one tick of the
  // frame-rate time base, or for GIF (whose encoder gives each packet as its frame comes) the
  // hundredths up to the next slot.
  std::optional<Error> drain() {
    for (;;) {
      auto state = encoder->receive(packet.get());
      if (!state) return named(state.error());
      if (*state != CodecState::ready) return std::nullopt;
      packet->duration = slotStart(packetsWritten + 1) - slotStart(packetsWritten);
      ++packetsWritten;
      auto error = sink->write(*packet, encoder->context().time_base);
      av_packet_unref(packet.get());
      if (error) return error;
    }
  }

  std::optional<Error> finish() {
    if (auto error = encoder->send(nullptr)) return named(error);
    if (auto error = drain()) return error;
    return sink->finish();
  }
};

VideoWriter::VideoWriter(std::unique_ptr<Pipeline> pipeline) : pipeline_(std::move(pipeline)) {}
VideoWriter::~VideoWriter() = default;

Result<std::unique_ptr<VideoWriter>> VideoWriter::create(const std::string& path,
                                                         const VideoSettings& settings) {
  silenceLibraryLog();
  auto pipeline = std::make_unique<Pipeline>(rowOf(settings.format), settings, path);
  if (auto error = pipeline->open()) return *error;
  return std::unique_ptr<VideoWriter>(new VideoWriter(std::move(pipeline)));
}

std::optional<Error> VideoWriter::write(const graphics::PixelRows& frame) {
  if (auto error = pipeline_->convert(frame)) return error;
  return pipeline_->sendConverted();
}

std::optional<Error> VideoWriter::repeatLast() {
  return pipeline_->sendConverted();
}

std::optional<Error> VideoWriter::finish() {
  return pipeline_->finish();
}

std::int64_t VideoWriter::framesWritten() const {
  return pipeline_->framesSent;
}
std::uint64_t VideoWriter::bytesWritten() const {
  return pipeline_->sink->bytesWritten();
}
std::int32_t VideoWriter::codedWidth() const {
  return pipeline_->converted->width;
}
std::int32_t VideoWriter::codedHeight() const {
  return pipeline_->converted->height;
}

}  // namespace taliro::tools::video
