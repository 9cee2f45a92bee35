#pragma once
// A recording file read the way the player reads it and composed frame after frame by the core, on a
// picture of the player's panel: the same size, background and text settings, so every frame is the
// picture the player shows. Nothing of the file is run.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/frame_compositor.h"
#include "platform/result.h"
#include "taliro/rgb_image.h"
#include "taliro/view/viewed_recording.h"

namespace taliro::tools {

class ComposedRecording {
 public:
  // Given the panel's size before its picture is made, so that a size the caller cannot use costs
  // nothing; its error is the one open gives.
  using PanelCheck = std::function<std::optional<Error>(std::int32_t width, std::int32_t height)>;

  // Errors name the file.
  static Result<std::unique_ptr<ComposedRecording>> open(const std::string& path,
                                                         core::CompositionLayers layers,
                                                         const PanelCheck& checkPanel = nullptr);

  const core::HeaderValues& header() const { return viewed_.header(); }
  // 0 while locked: the frames are read once the password is given.
  std::int32_t frameCount() const { return basis_.look.frameCount; }
  std::int32_t width() const { return canvas_->picture().width(); }
  std::int32_t height() const { return canvas_->picture().height(); }

  // A recording with a viewing password composes nothing until it is given.
  bool locked() const { return locked_; }
  // typed is UTF-8, as a user types it; the recording holds GBK. An error when it does not match.
  std::optional<Error> unlock(std::string_view typed);

  // Composes the next frame (frame 1 first) over the one before; an error for a frame the player stops
  // at with its error box.
  std::optional<Error> composeNext();
  std::int32_t framesComposed() const { return composed_; }
  // Before the first frame is composed: makes the picture frame n's (or, where a frame before it is one the
  // player stops at, the frame before that one) without composing the frames before, through the seek
  // index; where building it costs more than it spares, it does nothing and composing goes on from frame
  // 1. Frames composed on from there are the same as composing from frame 1 gives.
  std::optional<Error> startAt(std::int32_t n);
  // The panel after the last frame composed.
  const graphics::Picture& picture() const { return canvas_->picture(); }
  // Where the picture changed since the last call: the areas composition drew, within the picture.
  std::vector<PixelRect> takeChangedAreas() { return std::exchange(changed_, {}); }

 private:
  ComposedRecording(std::string path, view::ViewedRecording viewed, core::CompositionLayers layers);
  Error lockedError() const;
  std::optional<Error> readFrames();

  std::string path_;
  view::ViewedRecording viewed_;
  seek::CompositionBasis basis_;
  std::optional<core::FrameCanvas> canvas_;
  core::CompositionLayers layers_;
  core::FrameCompositor compositor_;
  bool locked_ = false;
  std::int32_t composed_ = 0;
  std::vector<PixelRect> changed_;
};

}  // namespace taliro::tools
