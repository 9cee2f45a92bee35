#include "taliro/pack/pack.h"

#include <chrono>
#include <deque>
#include <future>
#include <memory>

#include "taliro/encoding/frame_encoder.h"
#include "taliro/encoding/worker_pool.h"
#include "taliro/output/bare_player.h"
#include "taliro/output/recording_file.h"
#include "taliro/pack/demo_animation.h"
#include "taliro/pack/frame_sequence.h"

namespace taliro::tools {
namespace {

// Everything but the frame size, which the frames give.
Result<RecordingHeader> headerOf(const PackOptions& options) {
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

// One run: frames are decoded a few ahead on the pool while the caller encodes them in order.
class PackRun {
 public:
  PackRun(const FrameSequence& sequence, RecordingFile& file, int threads,
          const FrameEncoderSettings& settings, const PackHooks& hooks)
      : sequence_(sequence), file_(file), hooks_(hooks), pool_(threads), encoder_(pool_, settings) {}

  // False once every frame is written, true when a stop was asked for first.
  Result<bool> run() {
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t index = 0; index < sequence_.count(); ++index) {
      startDecoding();
      auto image = pool_.await(ahead_.front());
      ahead_.pop_front();
      if (hooks_.stopRequested()) return true;
      if (auto error = packFrame(index, image)) return *error;
      hooks_.onFrame({.elapsed = std::chrono::steady_clock::now() - start,
                      .frames = index + 1,
                      .totalFrames = sequence_.count(),
                      .bytes = file_.fileBytes()});
    }
    return false;
  }

  const FrameEncoder& encoder() const { return encoder_; }

 private:
  // Enough frames in flight to keep every thread busy, few enough to bound the memory.
  void startDecoding() {
    const std::size_t inFlight = static_cast<std::size_t>(pool_.threads()) + 1;
    while (nextToDecode_ < sequence_.count() && ahead_.size() < inFlight) {
      const std::size_t index = nextToDecode_++;
      ahead_.push_back(pool_.start([this, index] { return sequence_.image(index); }));
    }
  }

  std::optional<Error> packFrame(std::size_t index, const Result<RgbImage>& image) {
    if (!image) return image.error();
    auto tiles = encoder_.encodeChanges(viewOf(*image));
    if (!tiles) return makeError(sequence_.name(index) + ": " + tiles.error().what);
    const PointerPosition pointer = sequence_.pointer(index);
    return file_.appendFrame({std::move(*tiles), pointer.x, pointer.y});
  }

  const FrameSequence& sequence_;
  RecordingFile& file_;
  const PackHooks& hooks_;
  WorkerPool pool_;
  FrameEncoder encoder_;
  std::deque<std::future<Result<RgbImage>>> ahead_;
  std::size_t nextToDecode_ = 0;
};

}  // namespace

Result<PackSummary> pack(const PackOptions& options, const PackHooks& hooks) {
  if (auto error = checkOptions(options)) return *error;
  // Texts first, so a bad title fails before any frame is read.
  auto header = headerOf(options);
  if (!header) return header.error();
  auto sequence = FrameSequence::open(options);
  if (!sequence) return sequence.error();
  auto player = readBarePlayer(options.playerPath);
  if (!player) return player.error();
  auto file = RecordingFile::create(options.outputPath, *player);
  if (!file) return file.error();
  const double changeThreshold = sequence->lossyPictures() ? lossyInputChangeThreshold : 0;
  PackRun run(*sequence, **file, options.threads.value_or(defaultThreadCount()),
              frameEncoderSettingsOf(options, changeThreshold), hooks);
  auto stopped = run.run();
  if (!stopped) return stopped.error();
  if (*stopped) return PackSummary{.interrupted = true};
  header->width = run.encoder().width();
  header->height = run.encoder().height();
  if (auto error = (*file)->finish(*header, [&] { return run.encoder().encodeKeptTile(1); })) return *error;
  return PackSummary{.frameCount = (*file)->frameCount(),
                     .tileCount = (*file)->tileCount(),
                     .recordingBytes = static_cast<std::size_t>((*file)->recordingBytes()),
                     .playerBytes = player->size()};
}

}  // namespace taliro::tools
