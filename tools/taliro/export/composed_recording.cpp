#include "taliro/export/composed_recording.h"

#include "core/password_rule.h"
#include "graphics/parallel_decoder.h"
#include "platform/gbk.h"
#include "recording/panel_text_style.h"
#include "runtime/draw_panel.h"
#include "runtime/geometry_rules.h"

namespace taliro::tools {

ComposedRecording::ComposedRecording(std::string path, core::RecordingFile file,
                                     core::CompositionLayers layers)
    : path_(std::move(path)), file_(std::move(file)), compositor_(layers) {}

Result<std::unique_ptr<ComposedRecording>> ComposedRecording::open(const std::string& path,
                                                                   core::CompositionLayers layers) {
  auto file = core::RecordingFile::open(path);
  if (!file) return file.error();
  std::unique_ptr<ComposedRecording> recording(new ComposedRecording(path, std::move(*file), layers));
  auto parsed = core::parseRecording(recording->file_.recording());
  if (!parsed) {
    return makeError(path + ": holds no recording the player can play (" + parsed.error().describe() + ")");
  }
  recording->parsed_ = std::move(*parsed);
  const core::HeaderValues& header = recording->parsed_.header;
  // The panel is sized to the frame, within what a panel can be.
  const int width = runtime::clampExtent(header.frameWidth);
  const int height = runtime::clampExtent(header.frameHeight);
  if (width < 1 || height < 1) {
    return makeError(path + ": its frames are " + std::to_string(header.frameWidth) + "x" +
                     std::to_string(header.frameHeight) + ", which shows nothing");
  }
  // Without a screen to ask, font sizes in points are taken at the usual 96 dots per inch.
  auto canvas = core::FrameCanvas::create(width, height,
                                          recording::initialPanelTextStyle(graphics::fallbackDotsPerInch),
                                          runtime::panelBackground);
  if (!canvas) return makeError(path + ": " + canvas.error().what);
  recording->canvas_.emplace(std::move(*canvas));
  recording->look_ = {.frameWidth = header.frameWidth,
                      .frameHeight = header.frameHeight,
                      .frameCount = recording->parsed_.frames.frameCount(),
                      .caption = header.caption.value_or(core::ByteView())};
  recording->locked_ = header.password.has_value();
  return recording;
}

std::optional<Error> ComposedRecording::unlock(std::string_view typed) {
  const std::optional<std::string> gbk = platform::utf8ToGbk(typed);
  if (!header().password || (gbk && core::passwordMatches(*header().password, *gbk))) {
    locked_ = false;
    return std::nullopt;
  }
  return makeError(path_ + ": wrong password");
}

std::optional<Error> ComposedRecording::composeNext() {
  if (locked_) return makeError(path_ + ": the recording is protected by a viewing password");
  const std::optional<core::Failure> failure = compositor_.compose(
      parsed_.frames, composed_ + 1, look_, canvas_->canvas(), graphics::ParallelDecoder::shared());
  if (failure)
    return makeError(path_ + ": " + failure->describe() + "; the player stops there with its error box");
  ++composed_;
  return std::nullopt;
}

}  // namespace taliro::tools
