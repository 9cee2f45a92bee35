// The recorder's cost per frame on a 1920 x 1080 Xvfb showing desktop-like content, same run:
// - a frame with 3 changed tiles: grab + diff + encode (the encoder pipeline) against grabbing alone plus
//   encoding those 3 tiles alone, timed alternately in one loop (`pipeline_over_parts`);
// - a frame in which every tile changed: grab + diff + encode on 1 thread and on 4, alternately
//   (`frames_per_second_1`, `frames_per_second_4`, `four_over_one`); and the same for the encoder alone,
//   on frames held in memory, beside what the machine gives 4 threads at that moment for work that
//   needs no memory and no locks (`machine_four_over_one`: a shared machine rarely gives all 4 cores).
// The screen is changed by another X client between the timed parts. The encoder compares only the tiles
// the server's damage reports reach, as the recorder does between its once-a-second full comparisons.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>

#include "screen_like.h"
#include "support/painted_window.h"
#include "support/xvfb_session.h"
#include "taliro/capture/x11_capture.h"
#include "taliro/encoding/frame_encoder.h"
#include "taliro/encoding/tile_diff.h"
#include "taliro/encoding/tile_encoder.h"

namespace {

using namespace taliro;
using tools::capture::GrabbedFrame;
using tools::capture::X11Capture;

constexpr int width = 1920;
constexpr int height = 1080;
const tools::FrameEncoderSettings settings{};  // what pack and record use by default
constexpr std::int32_t changedTiles[] = {12, 55, 99};

struct Desktop {
  test::XvfbSession server{width, height};
  bench::ScreenLike screen{width, height};
  test::PaintedWindow window{0, 0, width, height, 0};
  std::unique_ptr<X11Capture> capture;
  // For grabbing alone: a connection of its own, without damage reports, so that it leaves the
  // pipeline's reports alone.
  std::unique_ptr<X11Capture> plainCapture;
  std::uint32_t nextSeed = 1;  // never the same marks twice, across every run of every benchmark

  Desktop() {
    window.put(0, 0, width, height, screen.rgb());
    capture = open({});
    plainCapture = open({.allowDamageReports = false});
  }

  // New marks in the three tiles, shown on the screen before this returns.
  void changeTiles() {
    const std::uint32_t seed = nextSeed++ * 101;
    for (std::int32_t tile : changedTiles) {
      const tools::PixelRect rect = tools::tileRect(tile, width, height);
      screen.scribble(rect.x, rect.y, rect.width, rect.height, seed + static_cast<std::uint32_t>(tile));
      std::vector<std::uint32_t> pixels;
      for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) pixels.push_back(screen.at(x, y));
      }
      window.put(rect.x, rect.y, rect.width, rect.height, pixels);
    }
  }

  void changeEverything() {
    screen.redraw(nextSeed++);
    window.put(0, 0, width, height, screen.rgb());
  }

  static std::unique_ptr<X11Capture> open(tools::capture::CaptureSettings settings) {
    auto opened = X11Capture::open({}, settings);
    if (!opened) throw std::runtime_error(opened.error().what);
    return std::make_unique<X11Capture>(std::move(*opened));
  }

  GrabbedFrame grab(X11Capture& from) {
    GrabbedFrame frame;
    if (!from.grab(frame)) throw std::runtime_error("the grab failed");
    return frame;
  }
};

Desktop& desktop() {
  static Desktop made;
  return made;
}

double secondsOf(const std::function<void()>& work) {
  const auto begin = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// With the damage reports, or (for two encoders on one connection, whose reports only one would see)
// comparing every tile.
void encodeChanges(tools::FrameEncoder& encoder, std::size_t expected, bool useReports) {
  const GrabbedFrame frame = desktop().grab(*desktop().capture);
  const bool reported = useReports && frame.changedAreas;
  auto tiles = encoder.encodeChanges(frame.pixels, reported ? &*frame.changedAreas : nullptr);
  if (!tiles || tiles->size() != expected) {
    throw std::runtime_error("expected " + std::to_string(expected) + " tiles, got " +
                             (tiles ? std::to_string(tiles->size()) : tiles.error().what));
  }
}

// The screen as it is, in rows of its own: what the encoder has kept of the frame before a change.
struct HeldFrame {
  std::vector<std::uint8_t> bytes;
  tools::FrameView view;

  void hold(const tools::FrameView& frame) {
    bytes.resize(static_cast<std::size_t>(frame.width) * frame.height * 4);
    for (int y = 0; y < frame.height; ++y) {
      std::memcpy(bytes.data() + static_cast<std::size_t>(y) * frame.width * 4, tools::rowOf(frame, y),
                  static_cast<std::size_t>(frame.width) * 4);
    }
    view = {.firstRow = bytes.data(),
            .strideBytes = static_cast<std::size_t>(frame.width) * 4,
            .width = frame.width,
            .height = frame.height,
            .layout = tools::PixelLayout::picture32};
  }
};

// The iteration time is the pipeline's; range(0) is the number of encoding threads. The 3 tiles alone
// are encoded against the frame before, as the pipeline encodes them (a tile may be stored as the part
// that changed).
void threeChangedTiles(benchmark::State& state) {
  Desktop& screen = desktop();
  tools::WorkerPool pool(static_cast<int>(state.range(0)));
  tools::FrameEncoder encoder(pool, settings);
  encodeChanges(encoder, 100, true);
  double parts = 0, pipeline = 0;
  HeldFrame before;
  for (auto _ : state) {
    state.PauseTiming();
    before.hold(screen.grab(*screen.plainCapture).pixels);
    screen.changeTiles();
    parts += secondsOf([&] {
      const GrabbedFrame frame = screen.grab(*screen.plainCapture);
      for (std::int32_t tile : changedTiles) {
        auto bytes =
            tools::encodeTile(frame.pixels, tools::tileRect(tile, width, height), settings, &before.view);
        benchmark::DoNotOptimize(bytes.ok());
      }
    });
    state.ResumeTiming();
    pipeline += secondsOf([&] { encodeChanges(encoder, 3, true); });
  }
  state.counters["pipeline_over_parts"] = pipeline / parts;
}

BENCHMARK(threeChangedTiles)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void everyTileChanged(benchmark::State& state) {
  Desktop& screen = desktop();
  tools::WorkerPool onePool(1), fourPool(4);
  tools::FrameEncoder one(onePool, settings), four(fourPool, settings);
  double oneThread = 0, fourThreads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    screen.changeEverything();
    oneThread += secondsOf([&] { encodeChanges(one, 100, false); });
    state.ResumeTiming();
    fourThreads += secondsOf([&] { encodeChanges(four, 100, false); });
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["frames_per_second_1"] = frames / oneThread;
  state.counters["frames_per_second_4"] = frames / fourThreads;
  state.counters["four_over_one"] = oneThread / fourThreads;
}

BENCHMARK(everyTileChanged)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Two desktops that differ in every tile, as 32-bit rows like the screen's.
tools::FrameView viewOf(const bench::ScreenLike& screen) {
  return {.firstRow = reinterpret_cast<const std::uint8_t*>(screen.rgb().data()),
          .strideBytes = static_cast<std::size_t>(screen.width()) * 4,
          .width = screen.width(),
          .height = screen.height(),
          .layout = tools::PixelLayout::picture32};
}

// Arithmetic alone, in 100 equal parts spread over the pool like the tiles of a frame.
void spin(tools::WorkerPool& pool) {
  pool.forEach(100, [](std::size_t) {
    double x = 1;
    for (int i = 0; i < 25'000; ++i) x = x * 1.0000001 + 1e-9;
    benchmark::DoNotOptimize(x);
  });
}

void everyTileChangedEncoderAlone(benchmark::State& state) {
  bench::ScreenLike even(width, height), odd(width, height);
  odd.redraw(12345);
  tools::WorkerPool onePool(1), fourPool(4);
  tools::FrameEncoder one(onePool, settings), four(fourPool, settings);
  double oneThread = 0, fourThreads = 0, spinOne = 0, spinFour = 0;
  bool flip = false;
  for (auto _ : state) {
    const tools::FrameView frame = viewOf((flip = !flip) ? odd : even);
    state.PauseTiming();
    oneThread += secondsOf([&] { benchmark::DoNotOptimize(one.encodeChanges(frame).ok()); });
    spinOne += secondsOf([&] { spin(onePool); });
    spinFour += secondsOf([&] { spin(fourPool); });
    state.ResumeTiming();
    fourThreads += secondsOf([&] { benchmark::DoNotOptimize(four.encodeChanges(frame).ok()); });
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["frames_per_second_1"] = frames / oneThread;
  state.counters["frames_per_second_4"] = frames / fourThreads;
  state.counters["four_over_one"] = oneThread / fourThreads;
  state.counters["machine_four_over_one"] = spinOne / spinFour;
}

BENCHMARK(everyTileChangedEncoderAlone)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
