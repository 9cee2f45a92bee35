/*
 * Opens FFmpeg codecs and moves frames and packets through them. Work goes in turns: send gives
 * the codec one input, then receive is called until it answers needsInput; a null input starts the
 * draining, which goes on until receive answers ended. The context sits in a smart pointer from
 * its allocation on, so a failed open releases it.
 */
#include "taliro/video/av_codec.h"

extern "C" {
#include <libavutil/opt.h>
}

#include "taliro/video/av_util.h"

namespace taliro::tools::video {
namespace {

struct DictionaryDeleter {
  void operator()(AVDictionary* dictionary) const { av_dict_free(&dictionary); }
};

// EAGAIN and the end of the stream are ordinary steps of the send and receive cycle, so they
// become states; other codes are failures.
Result<CodecState> stateAfterReceive(int code, const char* what) {
  if (code == 0) return CodecState::ready;
  if (code == AVERROR(EAGAIN)) return CodecState::needsInput;
  if (code == AVERROR_EOF) return CodecState::ended;
  return avError(what, code);
}

void applyColourSignal(AVCodecContext& context, const ColourSignal& colour) {
  context.colorspace = colour.matrix;
  context.color_range = colour.range;
  context.color_primaries = colour.primaries;
  context.color_trc = colour.transfer;
}

}  // namespace

Result<PacketPtr> allocatePacket() {
  PacketPtr packet(av_packet_alloc());
  if (!packet) return makeError("out of memory for a video packet");
  return packet;
}

Result<Encoder> Encoder::open(const EncoderSettings& settings) {
  const AVCodec* codec = avcodec_find_encoder_by_name(settings.codecName.c_str());
  if (!codec) return makeError("this system's FFmpeg has no " + settings.codecName + " encoder");
  CodecContextPtr context(avcodec_alloc_context3(codec));
  if (!context) return makeError("out of memory for the " + settings.codecName + " encoder");
  context->width = settings.width;
  context->height = settings.height;
  context->pix_fmt = settings.pixelFormat;
  context->time_base = settings.timeBase;
  context->framerate = settings.frameRate;
  context->thread_count = settings.threads;
  applyColourSignal(*context, settings.colour);
  // With this flag the headers go to the context's extradata, where Muxer::start picks them up; it
  // has to be set before the codec opens.
  if (settings.globalHeader) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* options = nullptr;
  for (const auto& [name, value] : settings.options) av_dict_set(&options, name.c_str(), value.c_str(), 0);
  // avcodec_open2 takes out the options it knows and leaves the rest behind a changed pointer, so
  // the owner is made after the call, yet before the first return, to free them on each path.
  const int code = avcodec_open2(context.get(), codec, &options);
  const std::unique_ptr<AVDictionary, DictionaryDeleter> unused(options);
  if (code < 0) return avError("cannot start the " + settings.codecName + " encoder", code);
  // A dictionary that is not null holds at least one entry, and the empty key with
  // AV_DICT_IGNORE_SUFFIX finds the first: a mistyped "crff" is reported by name instead of being
  // ignored.
  if (unused) {
    return makeError("the " + settings.codecName + " encoder does not know the setting " +
                     av_dict_get(unused.get(), "", nullptr, AV_DICT_IGNORE_SUFFIX)->key);
  }
  return Encoder(std::move(context));
}

// A full codec answers EAGAIN here, which is returned as an error, so take packets out until
// needsInput before sending the next frame.
std::optional<Error> Encoder::send(const AVFrame* frame) {
  if (const int code = avcodec_send_frame(context_.get(), frame); code < 0) {
    return avError("cannot encode a frame", code);
  }
  return std::nullopt;
}

Result<CodecState> Encoder::receive(AVPacket* packet) {
  return stateAfterReceive(avcodec_receive_packet(context_.get(), packet), "cannot encode a frame");
}

Result<Decoder> Decoder::open(const AVCodecParameters& parameters, AVRational timeBase, int threads,
                              std::int64_t maxPixels) {
  const AVCodec* codec = avcodec_find_decoder(parameters.codec_id);
  if (!codec) {
    return makeError(std::string("this system's FFmpeg cannot decode ") +
                     avcodec_get_name(parameters.codec_id) + " video");
  }
  CodecContextPtr context(avcodec_alloc_context3(codec));
  if (!context) return makeError("out of memory for the video decoder");
  if (const int code = avcodec_parameters_to_context(context.get(), &parameters); code < 0) {
    return avError("cannot set up the video decoder", code);
  }
  context->pkt_timebase = timeBase;
  context->thread_count = threads;
  // Set before the codec opens, so that the limit holds from the first frame on.
  context->max_pixels = maxPixels;
  if (const int code = avcodec_open2(context.get(), codec, nullptr); code < 0) {
    return avError(std::string("cannot start the ") + codec->name + " decoder", code);
  }
  return Decoder(std::move(context));
}

std::optional<Error> Decoder::send(const AVPacket* packet) {
  if (const int code = avcodec_send_packet(context_.get(), packet); code < 0) {
    return avError("cannot decode the video", code);
  }
  return std::nullopt;
}

Result<CodecState> Decoder::receive(AVFrame* frame) {
  return stateAfterReceive(avcodec_receive_frame(context_.get(), frame), "cannot decode the video");
}

}  // namespace taliro::tools::video
