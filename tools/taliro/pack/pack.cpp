/*
 * Turns checked options into a finished recording file. pack() validates the options, opens the
 * supply of frames, the bare player and the output file, then lets PackRun move the frames
 * through. PackRun reads ahead on a worker pool but encodes and appends strictly by index, since
 * each frame is stored as its changes against the one before. The header is begun early from the
 * options and completed last, because the frame size is known only once frames have been encoded.
 */
#include "taliro/pack/pack.h"

#include <chrono>
#include <deque>
#include <future>
#include <memory>

#include "graphics/jpeg_codec.h"
#include "taliro/encoding/frame_encoder.h"
#include "taliro/encoding/worker_pool.h"
#include "taliro/output/bare_player.h"
#include "taliro/output/output_target.h"
#include "taliro/output/recording_file_writer.h"
#include "taliro/pack/demo_animation.h"
#include "taliro/pack/frame_sequence.h"
#include "taliro/pack/video_frames.h"

namespace taliro::tools {
namespace {

// Everything but the frame size, which the frames give.
Result<RecordingHeader> headerOf(const PackOptions& options) {
  // Filled in on a copy, so that the demo's title and caption replace only texts the user left
  // out.
  PackOptions withDefaults = options;
  if (options.demo) {
    if (!withDefaults.title) withDefaults.title = std::string(demoTitle);
    if (!withDefaults.caption) withDefaults.caption = std::string(demoCaption);
  }
  auto header = headerTextsOf(withDefaults);
  if (!header) return header.error();
  header->framesPerSecond =
      options.framesPerSecond.value_or(options.demo ? demoFramesPerSecond : defaultFramesPerSecond);
  return header;
}

// Refuses values and combinations that need no file access to judge. The option parser accepts
// pairs such as --demo with --pointer, so this is where they are caught.
std::optional<Error> checkOptions(const PackOptions& options) {
  if (options.framesPerSecond &&
      (*options.framesPerSecond < 1 || *options.framesPerSecond > maxFramesPerSecond)) {
    return makeError("--fps: the frame rate runs from 1 to " + std::to_string(maxFramesPerSecond));
  }
  if (options.quality < graphics::minJpegQuality || options.quality > graphics::maxJpegQuality) {
    return makeError("--quality: the JPEG quality runs from 1 to 100");
  }
  if (options.demo && !options.inputs.empty()) return makeError("--demo takes no frame files");
  if (options.demo && (options.pointer || options.pointersPath)) {
    return makeError("--demo draws its own pointer: --pointer and --pointers are for frame files");
  }
  if (options.pointer && options.pointersPath) return makeError("give --pointer or --pointers, not both");
  if (options.outputPath.empty()) return makeError("no output file given: use -o FILE");
  return std::nullopt;
}

// One run: frames are read a few ahead on the pool while the caller encodes them in order. A supply
// that reads in order gets its next read started only when the one before has given its frame.
class PackRun {
 public:
  PackRun(FrameSupply& supply, RecordingFileWriter& file, int threads, const FrameEncoderSettings& settings,
          const PackHooks& hooks)
      : supply_(supply), file_(file), hooks_(hooks), pool_(threads), encoder_(pool_, settings) {}

  // False once every frame is written, true when a stop was asked for first.
  Result<bool> run() {
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t index = 0;; ++index) {
      startReading();
      auto frame = pool_.await(ahead_.front());
      ahead_.pop_front();
      if (!frame) return frame.error();
      // The end is tested before the stop request, so a stop that comes after the last frame was
      // packed no longer interrupts the run and the file is still finished.
      if (!*frame) return false;
      // Refills the queue before encoding, so that the next read runs while this frame is encoded.
      // This matters most for a supply that reads in order, which has just one read in flight.
      startReading();
      if (hooks_.stopRequested()) return true;
      if (auto error = packFrame(index, **frame)) return *error;
      hooks_.onFrame({.elapsed = std::chrono::steady_clock::now() - start,
                      .frames = index + 1,
                      .totalFrames = supply_.expectedCount(),
                      .bytes = file_.fileBytes()});
    }
  }

  const FrameEncoder& encoder() const { return encoder_; }

 private:
  // Enough frames in flight to keep every thread busy, few enough to bound the memory.
  void startReading() {
    const std::size_t inFlight =
        supply_.readsInParallel() ? static_cast<std::size_t>(pool_.threads()) + 1 : 1;
    const std::optional<std::size_t> count = supply_.expectedCount();
    // A parallel supply is read one index past its count, because run() ends on the empty frame
    // found there. With 50 frames the indexes 0 to 50 are queued, and reading stops once
    // nextToRead_ is 51. The count of an in-order supply may be an estimate, so it sets no bound.
    while (ahead_.size() < inFlight && !(supply_.readsInParallel() && count && nextToRead_ > *count)) {
      const std::size_t index = nextToRead_++;
      ahead_.push_back(pool_.start([this, index] { return supply_.read(index); }));
    }
  }

  std::optional<Error> packFrame(std::size_t index, const SuppliedFrame& frame) {
    // Must be called in frame order. An encoder error gets the frame's name here, whereas errors
    // from read() already carry it.
    auto tiles = encoder_.encodeChanges(viewOf(frame.image));
    if (!tiles) return makeError(supply_.name(index) + ": " + tiles.error().what);
    return file_.appendFrame({std::move(*tiles), frame.pointer});
  }

  FrameSupply& supply_;
  RecordingFileWriter& file_;
  const PackHooks& hooks_;
  // Stands before encoder_ because members are initialised in declaration order and the encoder is
  // built on the pool.
  WorkerPool pool_;
  FrameEncoder encoder_;
  std::deque<std::future<Result<std::optional<SuppliedFrame>>>> ahead_;
  std::size_t nextToRead_ = 0;
};

}  // namespace

Result<PackSummary> pack(const PackOptions& options, const PackHooks& hooks) {
  if (auto error = checkOptions(options)) return *error;
  if (auto error = checkOutputFilePlace(options.outputPath, options.existingOutput)) return *error;
  // Texts first, so a bad title fails before any frame is read.
  auto header = headerOf(options);
  if (!header) return header.error();
  auto supply = openFrameSupply(options, hooks.stopRequested);
  if (!supply) {
    // A stop while a pipe's input was awaited is an interruption, not an input error.
    if (hooks.stopRequested()) return PackSummary{.interrupted = true};
    return supply.error();
  }
  // An explicit --fps wins; otherwise a video's own rate replaces the default of 10 already in the
  // header. Picture files and the demo report no rate and keep what headerOf() set.
  if (!options.framesPerSecond && (*supply)->framesPerSecond())
    header->framesPerSecond = *(*supply)->framesPerSecond();
  auto player = readBarePlayer(options.playerPath, options.playerBuild);
  if (!player) return player.error();
  auto file = RecordingFileWriter::create(options.outputPath, *player);
  if (!file) return file.error();
  const bool fromVideo = (*supply)->framesPerSecond().has_value();
  // A given threshold counts even when it is 0, so --threshold 0 stores any change for JPEG files
  // too.
  const double changeThreshold =
      options.changeThreshold.value_or((*supply)->lossy() ? lossyInputChangeThreshold : 0);
  // Supply and file are declared before the run, which holds references to them, and so outlive it
  // and its pool.
  PackRun run(**supply, **file, options.threads.value_or(defaultThreadCount()),
              frameEncoderSettingsOf(options, changeThreshold), hooks);
  auto stopped = run.run();
  if (!stopped) return stopped.error();
  if (*stopped) return PackSummary{.interrupted = true};
  // Only a video can come up empty here: listFrameFiles() refuses an empty list, and the demo has
  // a fixed count.
  if (fromVideo && (*file)->frameCount() == 0) {
    return makeError("the range holds no frames of " + options.inputs.front());
  }
  header->width = run.encoder().width();
  header->height = run.encoder().height();
  if (auto error = (*file)->finish(*header)) return *error;
  return PackSummary{.fromVideo = fromVideo,
                     .frameCount = (*file)->frameCount(),
                     .tileCount = (*file)->tileCount(),
                     .recordingBytes = static_cast<std::size_t>((*file)->recordingBytes()),
                     .playerBytes = player->size()};
}

}  // namespace taliro::tools
