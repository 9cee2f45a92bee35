#include "taliro/view/viewed_recording.h"

#include "recording/panel_text_style.h"
#include "runtime/draw_panel.h"
#include "runtime/geometry_rules.h"
#include "taliro/reading/recording_refusal.h"

namespace taliro::tools::view {

Result<ViewedRecording> ViewedRecording::open(const std::string& path, unsigned threads) {
  Result<core::RecordingFile> file = openRecordingFile(path);
  if (!file) return file.error();
  file->populate(threads);
  ViewedRecording viewed;
  viewed.file_ = std::move(file).value();
  // One pass finds the sections and the picture section's frame entries; the rest waits for readFrames.
  core::Checked<core::CutRecording> cut = core::cutRecording(viewed.file_.recording());
  if (!cut) return refusedRecording(path, cut.error());
  viewed.cut_ = std::move(cut).value();
  core::Checked<core::Header> header = core::Header::of(viewed.cut_.sections.header);
  if (!header) return refusedRecording(path, header.error());
  core::Checked<core::HeaderValues> values = core::readHeaderValues(*header);
  if (!values) return refusedRecording(path, values.error());
  viewed.header_ = *values;
  return viewed;
}

std::optional<Error> ViewedRecording::readFrames() {
  core::Checked<core::FrameEntries> frames = core::readFrameEntries(cut_);
  if (!frames) return makeError(frames.error().describe());
  frames_ = std::move(frames).value();
  return std::nullopt;
}

seek::CompositionBasis ViewedRecording::basis(int dotsPerInch) const {
  return {.look = {.frameWidth = header_.frameWidth,
                   .frameHeight = header_.frameHeight,
                   .frameCount = frames_.frameCount(),
                   .caption = header_.caption.value_or(core::ByteView())},
          .canvasWidth = runtime::clampExtent(header_.frameWidth),
          .canvasHeight = runtime::clampExtent(header_.frameHeight),
          .initialStyle = recording::initialPanelTextStyle(dotsPerInch),
          .background = runtime::panelBackground};
}

}  // namespace taliro::tools::view
