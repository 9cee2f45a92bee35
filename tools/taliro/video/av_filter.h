#pragma once
// The libavfilter adapter: each frame reduced to 256 colours of its own. palettegen makes the palette
// from the colours of that one frame (a frame of screen content with fewer colours keeps them exactly),
// and paletteuse maps the frame onto it without dithering noise where the colours are exact.
extern "C" {
#include <libavfilter/avfilter.h>
}

#include <memory>

#include "platform/result.h"
#include "taliro/video/av_util.h"

namespace taliro::tools::video {

struct FilterGraphDeleter {
  void operator()(AVFilterGraph* graph) const { avfilter_graph_free(&graph); }
};

class PaletteQuantizer {
 public:
  // Frames come as width x height BGRA; what comes out is PAL8 with the frame's palette in data[1].
  static Result<PaletteQuantizer> create(int width, int height);

  // The frame's colour-mapped form. The graph passes frames one to one and keeps none back.
  Result<FramePtr> quantize(const AVFrame& frame);

 private:
  PaletteQuantizer() = default;
  std::unique_ptr<AVFilterGraph, FilterGraphDeleter> graph_;
  AVFilterContext* source_ = nullptr;  // owned by the graph
  AVFilterContext* sink_ = nullptr;
};

}  // namespace taliro::tools::video
