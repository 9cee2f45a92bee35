/*
 * Opens a video file and gives out its frames one at a time, with times counted from the stream's
 * start. Decoding and conversion are separate steps: decodeNext leaves a frame in one slot,
 * holdLast moves it to a second, and convertHeld turns that one into RGB as often as asked. A
 * caller can therefore decode ahead while an earlier frame is still needed, and frames that are
 * never held cost no conversion.
 */
#include "taliro/video/video_reader.h"

#include <cstring>

#include "taliro/video/av_codec.h"
#include "taliro/video/av_format.h"
#include "taliro/video/av_util.h"
#include "taliro/video/sw_scale.h"

namespace taliro::tools::video {
namespace {

constexpr AVRational microseconds{1, static_cast<int>(1'000'000)};

bool isValidRate(AVRational rate) {
  return rate.num > 0 && rate.den > 0;
}

// Prefers the average rate and falls back to the stream's base rate. 0 means neither is known, and
// timeOf then cannot estimate a duration from it.
double rateOf(const AVStream& stream) {
  if (isValidRate(stream.avg_frame_rate)) return av_q2d(stream.avg_frame_rate);
  if (isValidRate(stream.r_frame_rate)) return av_q2d(stream.r_frame_rate);
  return 0;
}

// A stream that does not say how its colours were made is taken the way players take it: HD sizes as
// BT.709, smaller ones as BT.601, limited range unless the pixel format is a full-range one.
PictureShape shapeOf(const AVFrame& frame) {
  AVColorSpace matrix = frame.colorspace;
  if (matrix == AVCOL_SPC_UNSPECIFIED || matrix == AVCOL_SPC_RESERVED) {
    matrix = frame.width >= 1280 || frame.height > 576 ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
  }
  return {frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), matrix, frame.color_range};
}

// Compares every field that goes into a scaler's setup, so that convertHeld can tell whether its
// scaler still fits.
bool sameShape(const PictureShape& a, const PictureShape& b) {
  return a.width == b.width && a.height == b.height && a.format == b.format && a.matrix == b.matrix &&
         a.range == b.range;
}

}  // namespace

// The state behind a reader. decoded belongs to decodeNext and is overwritten by each call; held
// keeps its frame until the next holdLast.
struct VideoReader::Decoding {
  std::string path;
  std::unique_ptr<Demuxer> demuxer;
  std::optional<Decoder> decoder;
  PacketPtr packet;
  FramePtr decoded;
  FramePtr held;
  FramePtr converted;  // the held frame as RGB
  std::optional<Scaler> scaler;
  std::int64_t startTime = 0;  // of the stream, in its time base
  bool drained = false;        // the end of the file was handed to the decoder
  double framesPerSecond = 0;

  Error named(const Error& error) const { return makeError(path + ": " + error.what); }

  // Hands the decoder one packet. At the end of the file it sends null instead, which tells the
  // decoder to give out the frames it still keeps back.
  Result<bool> feedDecoder() {
    auto read = demuxer->readVideoPacket(*packet);
    if (!read) return named(read.error());
    if (!*read) {
      drained = true;
      if (auto error = decoder->send(nullptr)) return named(*error);
      return true;
    }
    auto error = decoder->send(packet.get());
    // Released before the error check, so the packet is empty for the next read whether or not
    // sending worked.
    av_packet_unref(packet.get());
    if (error) return named(*error);
    return true;
  }

  // Gives a frame's start and duration in microseconds. A frame without any timestamp is placed at
  // 0.
  FrameTime timeOf(const AVFrame& frame) const {
    const AVStream& stream = demuxer->videoStream();
    const std::int64_t stamp =
        frame.best_effort_timestamp == AV_NOPTS_VALUE ? frame.pts : frame.best_effort_timestamp;
    FrameTime time;
    // With a time base of 1/90000, a stream start of 9000 and a stamp of 12000, the 3000 ticks
    // between them become 33333 microseconds.
    time.startMicros =
        stamp == AV_NOPTS_VALUE ? 0 : av_rescale_q(stamp - startTime, stream.time_base, microseconds);
    // Without a stated duration, one frame at the stream's rate is assumed: 40000 microseconds at
    // 25 frames per second. With no known rate either, it is 0.
    time.durationMicros = frame.pkt_duration > 0
                              ? av_rescale_q(frame.pkt_duration, stream.time_base, microseconds)
                          : framesPerSecond > 0 ? static_cast<std::int64_t>(1e6 / framesPerSecond)
                                                : 0;
    return time;
  }
};

VideoReader::VideoReader(std::unique_ptr<Decoding> decoding, VideoInfo info)
    : decoding_(std::move(decoding)), info_(std::move(info)) {}
// Defined here because the unique_ptr can destroy a Decoding only where that type is complete.
VideoReader::~VideoReader() = default;

Result<std::unique_ptr<VideoReader>> VideoReader::open(const std::string& path, int threads) {
  silenceLibraryLog();
  auto decoding = std::make_unique<Decoding>();
  decoding->path = path;
  auto demuxer = Demuxer::open(path);
  if (!demuxer) return decoding->named(demuxer.error());
  decoding->demuxer = std::move(*demuxer);
  const AVStream& stream = decoding->demuxer->videoStream();
  const AVCodecParameters& parameters = *stream.codecpar;
  // The stated size is checked before a decoder is opened, so an oversized video fails with a
  // message that gives its dimensions.
  if (!fitsFrameLimits(parameters.width, parameters.height)) {
    return decoding->named(makeError("the video's frames are " + std::to_string(parameters.width) + "x" +
                                     std::to_string(parameters.height) +
                                     ", beyond what a recording can hold"));
  }
  auto decoder = Decoder::open(parameters, stream.time_base, threads, maxFramePixels);
  if (!decoder) return decoding->named(decoder.error());
  decoding->decoder.emplace(std::move(*decoder));
  auto packet = allocatePacket();
  if (!packet) return decoding->named(packet.error());
  decoding->packet = std::move(*packet);
  decoding->decoded.reset(av_frame_alloc());
  decoding->held.reset(av_frame_alloc());
  if (!decoding->decoded || !decoding->held)
    return decoding->named(makeError("out of memory for video frames"));
  // Subtracted from each stamp in timeOf. A stream that states no start counts from 0.
  decoding->startTime = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
  decoding->framesPerSecond = rateOf(stream);
  VideoInfo info{.width = parameters.width,
                 .height = parameters.height,
                 .framesPerSecond = decoding->framesPerSecond,
                 .durationMicros = decoding->demuxer->durationMicros()};
  return std::unique_ptr<VideoReader>(new VideoReader(std::move(decoding), std::move(info)));
}

// Asks the decoder for a frame first and feeds it only when it has none, since one packet may
// yield no frame or several. An empty optional means the video has ended.
Result<std::optional<FrameTime>> VideoReader::decodeNext() {
  Decoding& d = *decoding_;
  for (;;) {
    // Drops the previous frame, so a caller that wants to keep it has to call holdLast before
    // this.
    av_frame_unref(d.decoded.get());
    auto state = d.decoder->receive(d.decoded.get());
    if (!state) return d.named(state.error());
    if (*state == CodecState::ready) return std::optional<FrameTime>(d.timeOf(*d.decoded));
    // Once the end was signalled there is nothing left to feed, so a decoder that still asks for
    // input counts as finished.
    if (*state == CodecState::ended || d.drained) return std::optional<FrameTime>();
    auto fed = d.feedDecoder();
    if (!fed) return fed.error();
  }
}

// Moves the reference without copying pixels and leaves decoded empty, so it should follow a
// successful decodeNext and be called once per frame. The old held frame is released first,
// because moving onto it would leak its buffers.
void VideoReader::holdLast() {
  av_frame_unref(decoding_->held.get());
  av_frame_move_ref(decoding_->held.get(), decoding_->decoded.get());
}

// Converts the held frame to RGB at the given size and leaves it held, so it can be converted
// again. A frame must have been held before.
std::optional<Error> VideoReader::convertHeld(RgbImage& image, std::int32_t width, std::int32_t height) {
  Decoding& d = *decoding_;
  const PictureShape from = shapeOf(*d.held);
  const PictureShape to{width, height, AV_PIX_FMT_RGB24};
  // The scaler is kept from frame to frame and rebuilt only when the wanted size changes or the
  // stream changes its size, format or colours midway.
  if (!d.scaler || !sameShape(d.scaler->from(), from) || !sameShape(d.scaler->to(), to)) {
    auto created = Scaler::create(from, to);
    if (!created) return d.named(created.error());
    d.scaler.emplace(std::move(*created));
  }
  // The library's fast paths write whole blocks of pixels past a row's end: they get a frame of its own
  // with room for that, and the rows are copied out.
  if (!d.converted || d.converted->width != width || d.converted->height != height) {
    auto frame = allocateFrame(width, height, AV_PIX_FMT_RGB24);
    if (!frame) return d.named(frame.error());
    d.converted = std::move(*frame);
  }
  d.scaler->scale(*d.held, *d.converted);
  image.width = width;
  image.height = height;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * RgbImage::channels;
  image.pixels.resize(rowBytes * static_cast<std::size_t>(height));
  // Rows in the library's frame lie linesize bytes apart, which can be more than the pixels need,
  // so one copy of the whole block would carry the padding along. A row 101 pixels wide has 303
  // bytes of RGB24 to copy, whatever the stride.
  for (std::int32_t y = 0; y < height; ++y) {
    std::memcpy(image.row(y),
                d.converted->data[0] + static_cast<std::ptrdiff_t>(y) * d.converted->linesize[0], rowBytes);
  }
  return std::nullopt;
}

}  // namespace taliro::tools::video
