#include "recording/frame_composition.h"

#include "core/frame_compositor.h"
#include "graphics/parallel_decoder.h"
#include "recording/failure_report.h"
#include "recording/recording_model.h"
#include "ui/main_window.h"

namespace taliro::recording {
namespace {

// The panel's text settings are its own properties: composition reads them before a frame and leaves
// what it set in them afterwards.
core::TextStyle textStyleOf(const runtime::DrawPanel& panel, int dotsPerInch) {
  return {
      .textColour = panel.textColour(),
      .textBackground = panel.textBackground(),
      .font = {std::string(panel.settings().fontFace), panel.characterHeight(), panel.settings().fontWeight},
      .dotsPerInch = dotsPerInch};
}

// Only the two colours and the character height go back; font face and weight stay as the panel
// has them.
void applyTextStyle(runtime::DrawPanel& panel, const core::TextStyle& style) {
  panel.setTextColour(style.textColour);
  panel.setTextBackground(style.textBackground);
  panel.setCharacterHeight(style.font.characterHeight);
}

}  // namespace

void showFrame(std::int32_t n) {
  RecordingModel& model = recordingModel();
  const core::Frame frame = valueOrRaise(core::readFrame(model.frames, n));
  runtime::DrawPanel& panel = ui::mainPanel();
  core::TextStyle style = textStyleOf(panel, panel.dotsPerInch());
  const core::FrameLook look{.frameWidth = model.frameWidth,
                             .frameHeight = model.frameHeight,
                             .frameCount = model.frameCount,
                             .caption = model.overlayCaption};
  model.compositor.compose(frame, look,
                           {panel.raster(), style,
                            [&](std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
                              panel.rasterChanged(x, y, width, height);
                            }},
                           graphics::ParallelDecoder::shared());
  applyTextStyle(panel, style);
}

}  // namespace taliro::recording
