#include "taliro/export/composed_recording.h"

#include <algorithm>
#include <thread>

#include "graphics/parallel_decoder.h"
#include "platform/toolkit.h"
#include "taliro/seek/frame_seeker.h"

namespace taliro::tools {

ComposedRecording::ComposedRecording(std::string path, view::ViewedRecording viewed,
                                     core::CompositionLayers layers)
    : path_(std::move(path)), viewed_(std::move(viewed)), layers_(layers), compositor_(layers) {}

Result<std::unique_ptr<ComposedRecording>> ComposedRecording::open(const std::string& path,
                                                                   core::CompositionLayers layers,
                                                                   const PanelCheck& checkPanel) {
  // Finding the frames reads every page: on all cores, their faults are taken side by side.
  auto viewed = view::ViewedRecording::open(path, std::max(1u, std::thread::hardware_concurrency()));
  if (!viewed) return viewed.error();
  std::unique_ptr<ComposedRecording> recording(new ComposedRecording(path, std::move(*viewed), layers));
  // The caption and the counter take the size the player gives them on the screen export runs on.
  recording->basis_ = recording->viewed_.basis(platform::screenDotsPerInch());
  recording->basis_.layers = layers;
  const seek::CompositionBasis& basis = recording->basis_;
  if (basis.canvasWidth < 1 || basis.canvasHeight < 1) {
    return makeError(path + ": its frames are " + std::to_string(basis.look.frameWidth) + "x" +
                     std::to_string(basis.look.frameHeight) + ", which shows nothing");
  }
  if (checkPanel) {
    if (auto refused = checkPanel(basis.canvasWidth, basis.canvasHeight)) return *refused;
  }
  auto canvas =
      core::FrameCanvas::create(basis.canvasWidth, basis.canvasHeight, basis.initialStyle, basis.background);
  if (!canvas) return makeError(path + ": " + canvas.error().what);
  recording->canvas_.emplace(std::move(*canvas));
  recording->locked_ = recording->header().password.has_value();
  if (!recording->locked_) {
    if (auto error = recording->readFrames()) return *error;
  }
  return recording;
}

std::optional<Error> ComposedRecording::unlock(std::string_view typed) {
  if (!locked_) return std::nullopt;
  if (!viewed_.opensWith(typed)) return makeError(path_ + ": wrong password");
  locked_ = false;
  return readFrames();
}

// The frame entries are read only once the recording may be shown.
std::optional<Error> ComposedRecording::readFrames() {
  if (auto error = viewed_.readFrames()) return makeError(path_ + ": " + error->what);
  basis_.look.frameCount = viewed_.frames().frameCount();
  return std::nullopt;
}

std::optional<Error> ComposedRecording::startAt(std::int32_t n) {
  if (locked_) return lockedError();
  const core::FrameEntries& frames = viewed_.frames();
  // Where building the index costs more than it spares, the frames before are composed in order.
  if (composed_ != 0 || n < 2 || !seek::FrameSeeker::indexWorthBuilding(frames, n)) return std::nullopt;
  graphics::ParallelDecoder& decoder = graphics::ParallelDecoder::shared();
  // The seeker draws no pointer mark: this compositor places it, so that it puts back what the mark
  // covers when it composes the next frame.
  seek::CompositionBasis basis = basis_;
  basis.layers.pointer = false;
  Result<seek::FrameSeeker> seeker = seek::FrameSeeker::create(frames, basis, decoder);
  // A canvas too large for the seeker: the frames before are composed in order instead.
  if (!seeker) return std::nullopt;
  // Frames after n are composed on in order: the index need not know them.
  seek::SeekIndex index = seek::SeekIndex::buildUpTo(frames, basis, n, decoder.workerCount());
  // The player stops at the first frame it cannot read: composing on meets it as composing from frame 1
  // would, and says so.
  if (const std::vector<std::int32_t> failed = index.failedFrames(); !failed.empty()) {
    n = std::min(n, failed.front() - 1);
  }
  const std::int32_t lastGood = index.lastGoodFrame(n);
  seeker->useIndex(std::make_unique<seek::SeekIndex>(std::move(index)));
  seeker->show(n);
  canvas_.emplace(std::move(*seeker).takeCanvas());
  if (layers_.pointer && lastGood != 0) {
    compositor_.placePointer(canvas_->canvas(), core::readFrame(frames, lastGood)->pointer);
  }
  composed_ = n;
  changed_ = {{0, 0, width(), height()}};
  return std::nullopt;
}

Error ComposedRecording::lockedError() const {
  return makeError(path_ + ": the recording is protected by a viewing password");
}

std::optional<Error> ComposedRecording::composeNext() {
  if (locked_) return lockedError();
  const auto noteChange = [this](std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
    const std::int64_t left = std::max<std::int64_t>(x, 0), top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(x + width, this->width());
    const std::int64_t bottom = std::min<std::int64_t>(y + height, this->height());
    if (right > left && bottom > top) {
      changed_.push_back({static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                          static_cast<std::int32_t>(right - left), static_cast<std::int32_t>(bottom - top)});
    }
  };
  const std::optional<core::Failure> failure =
      compositor_.compose(viewed_.frames(), composed_ + 1, basis_.look, canvas_->canvas(noteChange),
                          graphics::ParallelDecoder::shared());
  if (failure) {
    const std::string before =
        composed_ > 0 ? " (--to " + std::to_string(composed_) + " exports the frames before it)" : "";
    return makeError(path_ + ": " + failure->describe() + "; the player stops there with its error box" +
                     before);
  }
  ++composed_;
  return std::nullopt;
}

}  // namespace taliro::tools
