// Composing screen recordings of 1920 x 1080 (fixtures/): showFrame through the player's panel (with the
// test support's stand-in peers, so no X server), frame after frame over a whole sequence of different
// frames. Each iteration makes three passes over the sequence, so that the machine's load (it is shared)
// falls on all alike:
//   decoding each frame's tiles alone on one thread and composing the frame with no decoding workers, the
//   two in turn frame by frame (in an order that changes from frame to frame);
//   composing the sequence with no decoding workers (one thread);
//   composing it with the player's default decoder (up to 4 workers, fewer on small machines).
// The last two are whole passes each: frame by frame, the workers' writes to the panel would leave its
// memory in other processors' caches for the single thread to fetch, which no real run does.
// Counters: one_thread_over_decode, composition's own cost on one thread, in processor time of the
// thread (a shared machine takes the processor away at any moment; wall-clock time is in
// one_thread_over_decode_wall); default_speedup, one thread's wall-clock time over the default's: above 1
// the workers pay; default_workers.
//
// Sequences: typing (300 frames, about 15 changed tiles each, the usual recording) and scrolling (40
// frames of 100 changed tiles), with tiles in the formats the encoder picks (jpeg:0, mostly GIF) or all
// JPEG (jpeg:1). With busy:1 as many spinning threads as the machine has processors run alongside, a
// machine that has no processor to spare.
#include <benchmark/benchmark.h>

#include <time.h>
#include <atomic>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/parsed_recording.h"
#include "fixtures/screen_recording.h"
#include "graphics/parallel_decoder.h"
#include "graphics/picture_format.h"
#include "platform/ui_thread.h"
#include "recording/frame_composition.h"
#include "recording/recording_model.h"
#include "runtime/window_registry.h"
#include "support/fake_peers.h"
#include "ui/main_window.h"

namespace {

using taliro::bench::ScreenActivity;
using taliro::bench::TileFormats;

struct Sequence {
  std::string recording;
  taliro::core::ParsedRecording parsed;
};

const Sequence& sequence(ScreenActivity activity, TileFormats formats) {
  static std::map<std::pair<ScreenActivity, TileFormats>, Sequence> made;
  auto found = made.find({activity, formats});
  if (found == made.end()) {
    const int frames = activity == ScreenActivity::typingAndDragging ? 300 : 40;
    Sequence fresh;
    fresh.recording = *taliro::tools::writeRecording(
        {.title = "bench", .caption = "Taliro", .width = 1920, .height = 1080, .framesPerSecond = 10},
        taliro::bench::recordScreen(activity, frames, formats));
    fresh.parsed = *taliro::core::parseRecording(fresh.recording);
    found = made.emplace(std::pair(activity, formats), std::move(fresh)).first;
  }
  return found->second;
}

void preparePanel() {
  static const bool ready = [] {
    taliro::platform::initUiThread();
    taliro::runtime::setPeerFactory(taliro::test::fakePeers());
    taliro::runtime::loadWindow(taliro::ui::mainWindowDef);
    taliro::ui::mainPanel().setWidth(1920);
    taliro::ui::mainPanel().setHeight(1080);
    return true;
  }();
  (void)ready;
}

void loadIntoModel(const Sequence& s) {
  auto& model = taliro::recording::recordingModel();
  model.frameWidth = s.parsed.header.frameWidth;
  model.frameHeight = s.parsed.header.frameHeight;
  model.overlayCaption = std::string(*s.parsed.header.caption);
  model.frameCount = s.parsed.frames.frameCount();
  model.frames = s.parsed.frames;
}

struct Times {
  double wall = 0;
  double processor = 0;  // of the calling thread
};

double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void timeInto(Times& times, const std::function<void()>& work) {
  const auto begin = std::chrono::steady_clock::now();
  const double processorBegin = threadSeconds();
  work();
  times.processor += threadSeconds() - processorBegin;
  times.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void decodeAlone(const Sequence& s, std::int32_t n) {
  const auto frame = taliro::core::readFrame(s.parsed.frames, n);
  for (std::string_view tile : frame->tiles) {
    auto picture = taliro::graphics::decodePicture(taliro::graphics::asBytes(tile));
    benchmark::DoNotOptimize(picture.ok());
  }
}

// The shared decoder, switched between one without workers and the default one.
class Decoders {
 public:
  Decoders()
      : other_(std::make_unique<taliro::graphics::ParallelDecoder>(
            taliro::graphics::ParallelDecoder::defaultWorkerCount())) {
    taliro::graphics::ParallelDecoder::setSharedWorkers(0);
  }
  void use(bool withWorkers) {
    if (withWorkers == sharedHasWorkers_) return;
    other_ = taliro::graphics::ParallelDecoder::exchangeShared(std::move(other_));
    sharedHasWorkers_ = withWorkers;
  }

 private:
  std::unique_ptr<taliro::graphics::ParallelDecoder> other_;
  bool sharedHasWorkers_ = false;
};

// Threads that keep every processor busy while they live.
class BusyMachine {
 public:
  explicit BusyMachine(bool busy) {
    if (!busy) return;
    for (unsigned i = 0; i < std::thread::hardware_concurrency(); ++i) {
      spinners_.emplace_back([this] {
        while (!stop_.load(std::memory_order_relaxed)) {
        }
      });
    }
  }
  ~BusyMachine() {
    stop_.store(true);
    for (std::thread& t : spinners_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> spinners_;
};

void composeSequence(benchmark::State& state) {
  const auto activity = static_cast<ScreenActivity>(state.range(0));
  const Sequence& s = sequence(activity, static_cast<TileFormats>(state.range(2)));
  preparePanel();
  loadIntoModel(s);
  Decoders decoders;
  const std::int32_t frames = s.parsed.frames.frameCount();
  for (std::int32_t n = 1; n <= frames; ++n) taliro::recording::showFrame(n);  // fonts, raster, buffers
  const unsigned defaultWorkers = taliro::graphics::ParallelDecoder::defaultWorkerCount();
  const BusyMachine machine(state.range(1) != 0);
  Times decoding, composing, oneThread, withDefault;
  for (auto _ : state) {
    decoders.use(false);
    for (std::int32_t n = 1; n <= frames; ++n) {
      const bool decodeFirst = n % 2 == 0;
      if (decodeFirst) timeInto(decoding, [&] { decodeAlone(s, n); });
      timeInto(composing, [&] { taliro::recording::showFrame(n); });
      if (!decodeFirst) timeInto(decoding, [&] { decodeAlone(s, n); });
    }
    timeInto(oneThread, [&] {
      for (std::int32_t n = 1; n <= frames; ++n) taliro::recording::showFrame(n);
    });
    decoders.use(true);
    timeInto(withDefault, [&] {
      for (std::int32_t n = 1; n <= frames; ++n) taliro::recording::showFrame(n);
    });
  }
  state.counters["one_thread_over_decode"] = composing.processor / decoding.processor;
  state.counters["one_thread_over_decode_wall"] = composing.wall / decoding.wall;
  state.counters["default_speedup"] = oneThread.wall / withDefault.wall;
  state.counters["default_workers"] = defaultWorkers;
  state.counters["frames"] = s.parsed.frames.frameCount();
}

}  // namespace

BENCHMARK(composeSequence)
    ->ArgNames({"scrolling", "busy", "jpeg"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
