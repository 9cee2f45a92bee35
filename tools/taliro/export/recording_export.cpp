/*
 * Exports a recording in one pass: settles format, rate factor and rate, opens and unlocks the
 * recording, then feeds its composed frames to a video writer. exportRecording orders its checks
 * so that an unusable output place or rate factor is refused before the recording is opened, and a
 * bad rate before the password is asked for. ExportRun then moves three parts along together: the
 * recording composes frames in order, the sampler says how many slots of the video each one fills,
 * and the writer takes a picture or repeats the last. Times are in microseconds from the start of
 * frame 1.
 */
#include "taliro/export/recording_export.h"

#include <chrono>
#include <cmath>

#include "graphics/pixel_rows.h"
#include "taliro/export/composed_recording.h"
#include "taliro/output/output_target.h"
#include "taliro/video/frame_sampler.h"
#include "taliro/video/video_writer.h"

namespace taliro::tools {
namespace {

using video::microsecondsPerSecond;
using video::VideoFormat;

// The rates the player's clock ticks at: a whole number of milliseconds a frame, at least one.
constexpr std::int32_t minPlayableRate = 1;
constexpr std::int32_t maxPlayableRate = 1000;
constexpr int minQuality = 1;
constexpr int maxQuality = 100;

// --format wins over the name, so `-o a.mp4 --format mkv` writes MKV.
Result<VideoFormat> outputFormat(const ExportOptions& options) {
  if (options.format) return *options.format;
  if (auto format = video::formatOfPath(options.outputPath)) return *format;
  return makeError(options.outputPath + ": the name does not say which kind of video to write; end it in " +
                   video::formatList() + ", or give --format");
}

// The rate factor asked for, by --crf or by --quality (100 best, 1 worst, spread over the codec's range).
Result<std::optional<int>> rateFactor(const ExportOptions& options, VideoFormat format) {
  // Success with an empty value: neither option was given, and settings.crf stays unset. An error
  // is the outer Result's.
  if (!options.crf && !options.quality) return std::optional<int>();
  const std::optional<video::CrfRange> range = video::crfRangeOf(format);
  const std::string name(video::nameOf(format));
  if (options.crf && options.quality) return makeError("--crf and --quality say the same thing: give one");
  if (!range)
    return makeError(std::string(options.crf ? "--crf" : "--quality") + " does not apply to " + name);
  if (options.crf) {
    // best is the lower number, since a lower factor means better quality.
    if (*options.crf < range->best || *options.crf > range->worst) {
      return makeError("--crf runs from " + std::to_string(range->best) + " (best) to " +
                       std::to_string(range->worst) + " for " + name);
    }
    return options.crf;
  }
  if (*options.quality < minQuality || *options.quality > maxQuality) {
    return makeError("--quality runs from 1 to 100 (best)");
  }
  // Quality 100 gives share 0 and so the best factor, quality 1 gives share 1 and the worst. Over
  // 0 to 51, quality 50 gives 50 / 99 of 51, which is 25.76 and rounds to 26.
  const double share = double(maxQuality - *options.quality) / (maxQuality - minQuality);
  return std::optional<int>(range->best +
                            static_cast<int>(std::lround(share * (range->worst - range->best))));
}

// A format's cap is treated in two ways: with a cap of 50, a recording at 60 is quietly written at
// 50, but --fps 60 is refused. Without a cap, --fps goes up to the fastest rate the player's clock
// has.
Result<std::int32_t> videoRate(const ExportOptions& options, std::int32_t recordingRate, VideoFormat format) {
  const std::optional<int> cap = video::maxFramesPerSecondOf(format);
  if (!options.framesPerSecond) return cap ? std::min(recordingRate, *cap) : recordingRate;
  const std::int32_t rate = *options.framesPerSecond;
  const std::int32_t highest = cap.value_or(maxPlayableRate);
  if (rate < minPlayableRate || rate > highest) {
    return makeError("--fps runs from 1 to " + std::to_string(highest) + " for " +
                     std::string(video::nameOf(format)));
  }
  return rate;
}

// A password given for a recording that has none is ignored. One from the options comes before the
// prompt, and the prompt is asked once: a wrong password ends the export.
std::optional<Error> unlock(ComposedRecording& recording, const ExportOptions& options,
                            const ExportHooks& hooks) {
  if (!recording.locked()) return std::nullopt;
  std::optional<std::string> typed = options.password;
  if (!typed) typed = hooks.askPassword();
  // Only a missing password ends here; an empty one is still tried.
  if (!typed) {
    return makeError(options.inputPath +
                     ": the recording has a viewing password; give it with --password-file");
  }
  return recording.unlock(*typed);
}

// The video of a panel of this size, without its rate and rate factor.
video::VideoSettings videoSettingsOf(VideoFormat format, std::int32_t width, std::int32_t height,
                                     const std::optional<video::ScaleOption>& scale) {
  // Serves the check made before the panel's picture exists as well as the writer, so both work
  // out the video's size the same way.
  const video::PictureSize size = video::scaledSize({width, height}, scale);
  return {.format = format,
          .sourceWidth = width,
          .sourceHeight = height,
          .sourceLayout = graphics::PixelLayout::picture32,
          .width = size.width,
          .height = size.height};
}

// Multiplies in 64 bits before dividing, so rounding does not add up: at 30 frames a second frame
// 2 starts at 33333 and frame 4 at 100000, not 99999. Asked for the frame after the last, it gives
// the recording's end. The rate must not be 0.
std::int64_t frameStartMicros(std::int32_t frameNumber, std::int32_t rate) {
  return std::int64_t{frameNumber - 1} * microsecondsPerSecond / rate;
}

// Writes each frame as many times as the sampler says. A frame is composed when it is written or passed
// by one that is, so the frames before a range that starts late are jumped to through the seek index
// (seek: the range starts after frame 1) rather than composed.
class ExportRun {
 public:
  ExportRun(ComposedRecording& recording, video::VideoWriter& writer, video::FrameSampler& sampler,
            const ExportHooks& hooks, std::int64_t totalFrames, bool seek)
      : recording_(recording),
        writer_(writer),
        sampler_(sampler),
        hooks_(hooks),
        total_(totalFrames),
        seek_(seek) {}

  // False when stopped on request.
  Result<bool> run(std::int32_t recordingRate) {
    for (std::int32_t n = 1; n <= recording_.frameCount(); ++n) {
      if (hooks_.stopRequested()) return false;
      // How long a frame is held is known only when the next one starts, so step n decides the
      // copies of frame n - 1. A recording at 30 written at 60 needs two copies of each frame.
      const video::FrameSampler::Step step = sampler_.frameStarts(frameStartMicros(n, recordingRate));
      // Frame n - 1 is held: composed before it is written, and before the range ends, so that a frame
      // the player stops at inside the range is reported wherever it lies.
      if (step.heldCopies > 0 || step.done) {
        if (auto error = composeUpTo(n - 1)) return *error;
      }
      auto written = writeHeld(step.heldCopies);
      // Passes on both an error and a stop (false); only true goes on.
      if (!written || !*written) return written;
      if (step.done) return true;
    }
    // The last frame has no successor, so the recording's end takes that place: 3 frames at 10 a
    // second end at 300000. It is composed even if no copy of it is due, so that a frame the
    // player stops at is still reported.
    if (auto error = composeUpTo(recording_.frameCount())) return *error;
    const std::int64_t end = frameStartMicros(recording_.frameCount() + 1, recordingRate);
    return writeHeld(sampler_.end(end));
  }

 private:
  std::optional<Error> composeUpTo(std::int32_t n) {
    // Frames before the range have no copies due and do not lead here, so the first call already
    // names the frame to jump to. The jump is tried once, since startAt does nothing after a frame
    // has been composed.
    if (seek_) {
      seek_ = false;
      if (auto error = recording_.startAt(n)) return error;
    }
    // Makes up whatever startAt left: all frames if it did not jump, or those from an unreadable
    // frame on, whose error then comes from composeNext. Dropped frames are composed too, since
    // each is drawn over the one before.
    while (recording_.framesComposed() < n) {
      if (auto error = recording_.composeNext()) return error;
    }
    return std::nullopt;
  }

  // The picture composed last, copies times: converted once, then repeated.
  Result<bool> writeHeld(std::int64_t copies) {
    const graphics::Picture& picture = recording_.picture();
    const graphics::PixelRows pixels = graphics::rowsOf(picture, 0, 0, picture.width(), picture.height());
    for (std::int64_t copy = 0; copy < copies; ++copy) {
      if (hooks_.stopRequested()) return false;
      // Taking the areas empties the recording's list, so it is done only when a picture is
      // written. Changes from frames dropped since the last write are then still in it, and the
      // writer learns of them all.
      if (copy == 0) changed_ = recording_.takeChangedAreas();
      if (auto error = copy == 0 ? writer_.write(pixels, changed_) : writer_.repeatLast()) return *error;
      // Called for each copy, because the total counts frames of the video, not of the recording.
      hooks_.onFrame({.elapsed = std::chrono::steady_clock::now() - started_,
                      .frames = static_cast<std::uint64_t>(writer_.framesWritten()),
                      .totalFrames = static_cast<std::uint64_t>(total_),
                      .bytes = writer_.bytesWritten()});
    }
    return true;
  }

  // The references belong to exportRecording, whose locals outlive the run.
  ComposedRecording& recording_;
  video::VideoWriter& writer_;
  video::FrameSampler& sampler_;
  const ExportHooks& hooks_;
  std::int64_t total_;
  // Set when the run is made, so the time spent opening the recording and waiting for a password
  // does not count.
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  std::vector<PixelRect> changed_;  // what the frame written last changed
  bool seek_;
};

}  // namespace

Result<ExportSummary> exportRecording(const ExportOptions& options, const ExportHooks& hooks) {
  auto format = outputFormat(options);
  if (!format) return format.error();
  // Before the recording is read and its password asked for.
  if (auto error = *format == VideoFormat::pngSequence
                       ? checkOutputFolderPlace(options.outputPath)
                       : checkOutputFilePlace(options.outputPath, options.existingOutput)) {
    return *error;
  }
  auto crf = rateFactor(options, *format);
  if (!crf) return crf.error();
  // A size the video cannot have is refused before the panel's picture is made.
  const auto checkPanel = [&](std::int32_t width, std::int32_t height) {
    // open calls this with the panel's size and returns its error as its own.
    return video::VideoWriter::check(videoSettingsOf(*format, width, height, options.scale));
  };
  auto recording = ComposedRecording::open(
      options.inputPath, {.overlay = options.overlay, .pointer = options.pointer}, checkPanel);
  if (!recording) return recording.error();
  const std::int32_t recordingRate = (*recording)->header().framesPerSecond;
  // This has to come before any call of frameStartMicros, which divides by the rate. The header
  // can be read while the recording is locked, so no password is asked for in vain.
  if (recordingRate < minPlayableRate || recordingRate > maxPlayableRate) {
    return makeError(options.inputPath + ": at " + std::to_string(recordingRate) +
                     " frames a second the player's clock never ticks, so the recording never plays");
  }
  auto rate = videoRate(options, recordingRate, *format);
  if (!rate) return rate.error();
  if (auto error = unlock(**recording, options, hooks)) return *error;

  // Needs the recording unlocked: until then its frame count is 0, and the end would be 0 too.
  const std::int64_t recordingEnd = frameStartMicros((*recording)->frameCount() + 1, recordingRate);
  const std::int64_t from = options.from ? video::rangeStartMicros(*options.from, recordingRate) : 0;
  const std::optional<std::int64_t> to =
      options.to ? std::optional(video::rangeEndMicros(*options.to, recordingRate)) : std::nullopt;
  video::FrameSampler sampler(*rate, from, to);
  const std::int64_t total = sampler.slotsUntil(recordingEnd);
  // Refused before the writer is created, for example when --from lies past the last frame.
  if (total < 1) {
    return makeError("the range holds no frames: " + options.inputPath + " has " +
                     std::to_string((*recording)->frameCount()) + " frames");
  }

  video::VideoSettings settings =
      videoSettingsOf(*format, (*recording)->width(), (*recording)->height(), options.scale);
  settings.framesPerSecond = *rate;
  settings.crf = *crf;
  settings.frameCount = total;
  auto writer = video::VideoWriter::create(options.outputPath, settings);
  if (!writer) return writer.error();
  // A range from the very start has nothing to jump over, so it does not seek.
  ExportRun run(**recording, **writer, sampler, hooks, total, from > 0);
  auto finished = run.run(recordingRate);
  if (!finished) return finished.error();
  ExportSummary summary{.interrupted = !*finished,
                        .frameCount = (*writer)->framesWritten(),
                        .width = (*writer)->codedWidth(),
                        .height = (*writer)->codedHeight(),
                        .framesPerSecond = *rate,
                        .format = *format};
  // A stop is a result, not an error. It leaves before finish(), with bytes still 0.
  if (summary.interrupted) return summary;
  if (auto error = (*writer)->finish()) return *error;
  // Read after finish(), which may still write.
  summary.bytes = (*writer)->bytesWritten();
  return summary;
}

}  // namespace taliro::tools
