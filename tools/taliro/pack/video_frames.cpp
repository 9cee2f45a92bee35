/*
 * Supplies a video's frames one by one, each paired with a pointer position. open checks the
 * scaled size, loads the positions and settles the sampling; read then pulls the next sampled
 * picture and adds the position for its index. Pictures come strictly in order, so read must be
 * called with 0, 1, 2 and so on: the index does not seek. With a pointer file, a count that
 * differs from the number of frames is an error.
 */
#include "taliro/pack/video_frames.h"

#include <algorithm>
#include <cmath>

#include "taliro/encoding/frame_encoder.h"
#include "taliro/pack/pointer_list.h"

namespace taliro::tools {
namespace {

// The negated test catches NaN as well. A rate of 29.97 gives 30, 60 is cut to 30, and 0.4 rounds
// to 0 and is raised to 1.
int defaultRate(double videoRate) {
  if (!(videoRate > 0)) return maxDefaultVideoFramesPerSecond;
  return std::clamp(static_cast<int>(std::lround(videoRate)), 1, maxDefaultVideoFramesPerSecond);
}

// The range in the video's own time; a frame number counts the video's frames at its stated rate.
video::Sampling samplingOf(const PackOptions& options, const video::VideoInfo& info,
                           video::PictureSize size) {
  // Not capped as the default rate is: at 60 frames a second, frame numbers in a range count at 60
  // though sampling defaults to 30.
  const double rate = info.framesPerSecond > 0 ? info.framesPerSecond : maxDefaultVideoFramesPerSecond;
  video::Sampling sampling{
      .framesPerSecond = options.framesPerSecond.value_or(defaultRate(info.framesPerSecond)),
      .width = size.width,
      .height = size.height};
  if (options.from) sampling.fromMicros = video::rangeStartMicros(*options.from, rate);
  if (options.to) sampling.toMicros = video::rangeEndMicros(*options.to, rate);
  return sampling;
}

Result<std::vector<core::PointerPosition>> pointersOf(const PackOptions& options,
                                                      const std::function<bool()>& stopRequested) {
  // Without a file the list has exactly one entry, which pointer() gives for every index.
  if (!options.pointersPath)
    return std::vector<core::PointerPosition>{options.pointer.value_or(core::PointerPosition{})};
  return readPointerList(*options.pointersPath, stopRequested);
}

}  // namespace

// sampled_ is built from *reader_ and sampling_, so both must stay declared before it in the
// class.
VideoFrames::VideoFrames(std::string path, std::unique_ptr<video::VideoReader> reader,
                         const video::Sampling& sampling, std::vector<core::PointerPosition> pointers,
                         std::optional<std::string> pointersPath)
    : path_(std::move(path)),
      reader_(std::move(reader)),
      sampling_(sampling),
      sampled_(*reader_, sampling_),
      pointers_(std::move(pointers)),
      pointersPath_(std::move(pointersPath)) {}

Result<std::unique_ptr<VideoFrames>> VideoFrames::open(const PackOptions& options,
                                                       const std::function<bool()>& stopRequested) {
  const std::string& path = options.inputs.front();
  auto reader = video::VideoReader::open(path, options.threads.value_or(0));
  if (!reader) return reader.error();
  const video::VideoInfo& info = (*reader)->info();
  const video::PictureSize size = video::scaledSize({info.width, info.height}, options.scale);
  // Checked before the pointer list is read, so a size that cannot be encoded is reported without
  // waiting for a pipe.
  if (auto error = FrameEncoder::checkFrameSize(size.width, size.height)) {
    return makeError(path + ": " + error->what);
  }
  auto pointers = pointersOf(options, stopRequested);
  if (!pointers) return pointers.error();
  const video::Sampling sampling = samplingOf(options, info, size);
  return std::unique_ptr<VideoFrames>(
      new VideoFrames(path, std::move(*reader), sampling, std::move(*pointers), options.pointersPath));
}

std::optional<std::size_t> VideoFrames::expectedCount() const {
  const std::int64_t count = sampled_.expectedCount();
  if (count <= 0) return std::nullopt;
  return static_cast<std::size_t>(count);
}

core::PointerPosition VideoFrames::pointer(std::size_t index) const {
  // A file with a single line still stands for a single frame, so the size alone cannot decide.
  return pointers_.size() == 1 && !pointersPath_ ? pointers_[0] : pointers_[index];
}

Result<std::optional<SuppliedFrame>> VideoFrames::read(std::size_t index) {
  auto picture = sampled_.next();
  if (!picture) return picture.error();
  const auto positions = [&] {
    return "--pointers: " + *pointersPath_ + " holds " + std::to_string(pointers_.size()) + " positions, ";
  };
  if (!*picture) {
    // At the end, index is the number of frames given: with 5 positions and 3 frames, read(3) gets
    // no picture and reports both counts.
    if (pointersPath_ && index != pointers_.size()) {
      return makeError(positions() + "but " + path_ + " gives " + std::to_string(index) +
                       " frames; give one per frame");
    }
    return std::optional<SuppliedFrame>();
  }
  // Stops at the first frame without a position, before pointer() would index past the end.
  if (pointersPath_ && index >= pointers_.size()) {
    return makeError(positions() + "and " + path_ + " gives more frames; give one per frame");
  }
  return std::optional<SuppliedFrame>(SuppliedFrame{**picture, pointer(index)});
}

std::string VideoFrames::name(std::size_t index) const {
  return path_ + ", frame " + std::to_string(index + 1);
}

}  // namespace taliro::tools
