/*
 * Reduces frames to 256 colours through a small filter graph: a buffer source, the palette chain
 * and a buffer sink. PaletteQuantizer::create makes the two ends, links the chain between them and
 * configures the graph for one frame size; after that each quantize call puts one frame in and
 * takes one out. The graph owns its filters, so dropping the quantizer, also after a failed
 * create, frees them.
 */
#include "taliro/video/av_filter.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

#include <string>

namespace taliro::tools::video {
namespace {

// The frame is split: one copy makes the palette, the other is mapped onto it. new=1 takes a new
// palette with every frame; reserve_transparent leaves one entry for the encoder to mark pixels that
// did not change since the previous frame.
constexpr const char* paletteGraph =
    "split[colours][picture];"
    "[colours]palettegen=stats_mode=single:max_colors=256:reserve_transparent=1[palette];"
    "[picture][palette]paletteuse=new=1:dither=sierra2_4a:diff_mode=none";

struct InOutDeleter {
  void operator()(AVFilterInOut* list) const { avfilter_inout_free(&list); }
};

Result<AVFilterContext*> createFilter(AVFilterGraph& graph, const char* filterName, const char* name,
                                      const std::string& arguments) {
  AVFilterContext* filter = nullptr;
  const int code =
      avfilter_graph_create_filter(&filter, avfilter_get_by_name(filterName), name,
                                   arguments.empty() ? nullptr : arguments.c_str(), nullptr, &graph);
  if (code < 0) return avError(std::string("cannot set up the ") + filterName + " filter", code);
  return filter;
}

// Links source and sink through the palette graph.
std::optional<Error> linkPaletteGraph(AVFilterGraph& graph, AVFilterContext* source, AVFilterContext* sink) {
  // The names are seen from outside the parsed chain: outputs is the source's open end, which
  // feeds the chain's input "in", and inputs is the sink's, which takes its "out".
  std::unique_ptr<AVFilterInOut, InOutDeleter> outputs(avfilter_inout_alloc());
  std::unique_ptr<AVFilterInOut, InOutDeleter> inputs(avfilter_inout_alloc());
  if (!outputs || !inputs) return makeError("out of memory for the palette filters");
  outputs->name = av_strdup("in");
  outputs->filter_ctx = source;
  inputs->name = av_strdup("out");
  inputs->filter_ctx = sink;
  // The parser rewrites both lists and leaves in them what it did not link, so the smart pointers
  // let go first and the lists are freed by hand, before the result is looked at.
  AVFilterInOut* open = outputs.release();
  AVFilterInOut* wanted = inputs.release();
  const int code = avfilter_graph_parse_ptr(&graph, paletteGraph, &wanted, &open, nullptr);
  avfilter_inout_free(&wanted);
  avfilter_inout_free(&open);
  if (code < 0) return avError("cannot set up the palette filters", code);
  if (const int configured = avfilter_graph_config(&graph, nullptr); configured < 0) {
    return avError("cannot set up the palette filters", configured);
  }
  return std::nullopt;
}

}  // namespace

Result<PaletteQuantizer> PaletteQuantizer::create(int width, int height) {
  PaletteQuantizer quantizer;
  quantizer.graph_.reset(avfilter_graph_alloc());
  if (!quantizer.graph_) return makeError("out of memory for the palette filters");
  // Has to be set before the first filter is added.
  quantizer.graph_->nb_threads = 1;
  const std::string sourceArguments = "video_size=" + std::to_string(width) + "x" + std::to_string(height) +
                                      ":pix_fmt=" + std::to_string(AV_PIX_FMT_BGRA) + ":time_base=1/100" +
                                      ":pixel_aspect=1/1";
  auto source = createFilter(*quantizer.graph_, "buffer", "in", sourceArguments);
  if (!source) return source.error();
  auto sink = createFilter(*quantizer.graph_, "buffersink", "out", "");
  if (!sink) return sink.error();
  quantizer.source_ = *source;
  quantizer.sink_ = *sink;
  if (auto error = linkPaletteGraph(*quantizer.graph_, quantizer.source_, quantizer.sink_)) return *error;
  return quantizer;
}

Result<FramePtr> PaletteQuantizer::quantize(const AVFrame& frame) {
  // av_buffersrc_add_frame takes over the reference it is given and empties the frame, so it gets
  // a clone; the caller's frame stays whole, and the clone shares its reference-counted pixels.
  FramePtr input(av_frame_clone(&frame));
  if (!input) return makeError("out of memory for a video frame");
  if (const int code = av_buffersrc_add_frame(source_, input.get()); code < 0) {
    return avError("cannot reduce the frame's colours", code);
  }
  FramePtr output(av_frame_alloc());
  if (!output) return makeError("out of memory for a video frame");
  // One frame in must give one out at once; a graph still waiting for input counts as an error.
  if (const int code = av_buffersink_get_frame(sink_, output.get()); code < 0) {
    return avError("cannot reduce the frame's colours", code);
  }
  return output;
}

}  // namespace taliro::tools::video
