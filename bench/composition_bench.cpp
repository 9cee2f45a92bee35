// showFrame of a 1920 x 1080 frame against decoding its tiles alone, one thread, same run: a frame of all
// 100 tiles (the start of a recording) and a frame of 3 changed tiles (the usual case). The difference is
// what composition adds: the base, drawing, caption, counter, snapshot and pointer mark.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "graphics/parallel_decoder.h"
#include "graphics/picture_format.h"
#include "platform/ui_thread.h"
#include "recording/frame_composition.h"
#include "recording/recording_model.h"
#include "runtime/window_registry.h"
#include "support/fake_peers.h"
#include "taliro/rgb_image.h"
#include "ui/main_window.h"

namespace {

constexpr int frameWidth = 1920;
constexpr int frameHeight = 1080;

// A frame of screen-like content: gradients with some noise, JPEG tiles at quality 80.
const std::vector<std::string>& tiles() {
  static const std::vector<std::string> encoded = [] {
    taliro::tools::RgbImage frame{frameWidth, frameHeight, {}};
    frame.pixels.resize(std::size_t{frameWidth} * frameHeight * 3);
    std::mt19937 random(3);
    for (int y = 0; y < frameHeight; ++y) {
      for (int x = 0; x < frameWidth; ++x) {
        unsigned char* pixel =
            frame.pixels.data() + (std::size_t{static_cast<std::size_t>(y)} * frameWidth + x) * 3;
        pixel[0] = static_cast<unsigned char>(x * 255 / frameWidth);
        pixel[1] = static_cast<unsigned char>(y * 255 / frameHeight);
        pixel[2] = static_cast<unsigned char>((x ^ y) + random() % 32);
      }
    }
    std::vector<std::string> result;
    for (int k = 0; k < 100; ++k) {
      const int column = k % 10, row = k / 10;
      result.push_back(*taliro::graphics::encodeJpeg(rowsOf(frame, {column * 192, row * 108, 192, 108}), 80));
    }
    return result;
  }();
  return encoded;
}

// Frame 1 holds all 100 tiles, frame 2 tiles 12, 55 and 99.
struct BenchRecording {
  std::string pictures1, pictures2, numbers1, numbers2;
};

const BenchRecording& recording() {
  static const BenchRecording data = [] {
    BenchRecording made;
    for (int k = 0; k < 100; ++k) {
      made.pictures1 += (k ? "AAAA" : "") + tiles()[static_cast<std::size_t>(k)];
      made.numbers1 += (k ? "|" : "") + std::to_string(k + 1);
    }
    for (int k : {12, 55, 99}) {
      made.pictures2 += (made.pictures2.empty() ? "" : "AAAA") + tiles()[static_cast<std::size_t>(k - 1)];
      made.numbers2 += (made.numbers2.empty() ? "" : "|") + std::to_string(k);
    }
    return made;
  }();
  return data;
}

void prepareModel() {
  static const bool ready = [] {
    taliro::platform::initUiThread();
    taliro::runtime::setPeerFactory(taliro::test::fakePeers());
    taliro::runtime::loadWindow(taliro::ui::mainWindowDef);
    auto& model = taliro::recording::recordingModel();
    const BenchRecording& data = recording();
    model.frameWidth = frameWidth;
    model.frameHeight = frameHeight;
    model.frameCount = 2;
    model.overlayCaption = "Taliro";
    model.frames = {{data.pictures1, data.pictures2}, {data.numbers1, data.numbers2}, {"500|400", "510|410"}};
    taliro::ui::画板1().setWidth(frameWidth);
    taliro::ui::画板1().setHeight(frameHeight);
    taliro::recording::showFrame(1);  // the fonts and the panel raster exist before timing starts
    return true;
  }();
  (void)ready;
}

double secondsOf(const std::function<void()>& work) {
  const auto begin = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void decodeAlone(const std::vector<int>& numbers) {
  for (int k : numbers) {
    auto picture =
        taliro::graphics::decodePicture(taliro::graphics::asBytes(tiles()[static_cast<std::size_t>(k - 1)]));
    benchmark::DoNotOptimize(picture.ok());
  }
}

// Each iteration decodes the frame's tiles alone, one thread, then composes the frame with range(1)
// decoding workers; the two are timed alternately so the machine's load falls on both alike. The
// iteration time is the composition; the counter is composition over decoding alone.
void showFrameAgainstDecoding(benchmark::State& state) {
  prepareModel();
  const int frame = static_cast<int>(state.range(0));
  const std::vector<int> numbers = frame == 1 ? std::vector<int>{} : std::vector<int>{12, 55, 99};
  std::vector<int> all;
  for (int k = 1; k <= 100; ++k) all.push_back(k);
  const std::vector<int>& decoded = frame == 1 ? all : numbers;
  taliro::graphics::ParallelDecoder::setSharedWorkers(static_cast<unsigned>(state.range(1)));
  double decoding = 0, composing = 0;
  for (auto _ : state) {
    state.PauseTiming();
    decoding += secondsOf([&] { decodeAlone(decoded); });
    state.ResumeTiming();
    composing += secondsOf([&] { taliro::recording::showFrame(frame); });
  }
  state.counters["composition_over_decode"] = composing / decoding;
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / composing);
}

// Frame 1: all 100 tiles; frame 2: 3 changed tiles. Workers 0 (one thread) and 3 (four threads).
BENCHMARK(showFrameAgainstDecoding)
    ->ArgNames({"frame", "workers"})
    ->Args({1, 0})
    ->Args({1, 3})
    ->Args({2, 0})
    ->Args({2, 3})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
