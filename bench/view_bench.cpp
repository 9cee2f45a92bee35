// The viewer on recordings of 1920 x 1080 frames at 10 fps: frame 1 holds all 100 tiles, every later frame
// 10 changed tiles (JPEG, screen-like content). The files are written once to /tmp and mapped as the
// viewer maps them.
//  - seekRandomFrame: showing a random frame through the index, timed alternately with its baseline,
//    composing one frame of 100 tiles from scratch; seek_over_compose is their ratio. At 1,000 and 36,000
//    frames (one hour), to show the cost does not grow with the length.
//  - openAgainstCat: map, read the header and the frame entries, compose frame 1; then the seek index on
//    top, with its bytes per tile picture; both against reading the file like cat, from a warm cache.
//  - residentMemory: anonymous memory while viewing (seeks all over), in frame rasters beside the index.
//  - playAt16x: the clock at 16x for two seconds, composing what it names: frames shown and skipped.
//  - endOverEmptyFrames: End from frame 1 of 1,000,000 frames that draw no tile (a hostile recording),
//  through
//    the index, and building that index; against composing one frame of 100 tiles. frames_in_order says how
//    much was composed in order.
//  - exportOneFrame: `taliro export --from N --to N` to H.264 at a few N of 36,000 frames (open, index,
//    jump, encode), against composing one frame of 100 tiles plus building the index, and against exporting
//    frame 1 alone (what an export costs besides finding the frame), timed alternately:
//    export_over_compose_and_index, export_over_first_frame.
//  - keysWhileIndexing: the viewer's UI thread without its window on an 11-minute desktop recording (6,600
//    frames of 1920 x 1080, about 16 changed tiles a frame as `taliro pack` stores them), opened as the
//    viewer opens it while the index is built beside it: End, Home, Right and a timeline click over and
//    over, one every 100 ms, from the moment the first frame shows. A key waits for what the thread is busy
//    with (a slice of a seek and drawing what it reached, scaled to 1600 x 900 without the X server, or
//    taking over a grown index) and then for its own answer: key_wait_median_ms and key_wait_worst_ms over
//    every key while indexing, worst_over_goal against 100 ms. picture_median_ms and picture_worst_ms: from
//    a key to the first picture drawn for it (keys_superseded had the next key first); end_lands_ms: End
//    pressed at once until the last frame shows, against indexing_ms, the index's whole building.
//  - fitLargeFrame: an 8192 x 8192 and a 16384 x 16384 frame (the largest the viewer takes) scaled to fit
//    a 1600 x 900 picture area, against a 1920 x 1080 one scaled to the same area: large_over_screen.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include "fixtures/process_and_file.h"
#include "fixtures/screen_recording.h"
#include "graphics/jpeg_codec.h"
#include "taliro/export/recording_export.h"
#include "taliro/recording_writer.h"
#include "taliro/seek/frame_seeker.h"
#include "taliro/view/background_indexing.h"
#include "taliro/view/picture_scaling.h"
#include "taliro/view/playback_clock.h"
#include "taliro/view/viewed_recording.h"
#include "taliro/view/viewer_controller.h"

namespace {

using namespace taliro;
using tools::seek::FrameSeeker;
using tools::seek::SeekIndex;
using tools::view::ViewedRecording;

constexpr int frameWidth = 1920, frameHeight = 1080;
constexpr int tileWidth = 192, tileHeight = 108;
constexpr int variants = 4;
constexpr int changedTiles = 10;
constexpr unsigned decodingWorkers = 3;  // four threads with the calling one

// Tile k (1 to 100) in one of a few variants: gradients with a little noise, quality 75.
const std::vector<std::string>& tilePool() {
  static const std::vector<std::string> pool = [] {
    std::vector<std::string> encoded;
    std::mt19937 random(5);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(tileWidth * tileHeight * 3));
    for (int variant = 0; variant < variants; ++variant) {
      for (int k = 0; k < 100; ++k) {
        for (;;) {
          for (int y = 0; y < tileHeight; ++y) {
            for (int x = 0; x < tileWidth; ++x) {
              std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * tileWidth + x) * 3;
              const int gx = (k % 10) * tileWidth + x, gy = (k / 10) * tileHeight + y;
              const int noise = static_cast<int>(random() % 9);
              p[0] = static_cast<std::uint8_t>(gx * 255 / frameWidth + variant * 40 + noise);
              p[1] = static_cast<std::uint8_t>(gy * 255 / frameHeight + noise);
              p[2] = static_cast<std::uint8_t>(((gx ^ gy) & 0x3F) + variant * 30 + noise);
            }
          }
          const graphics::PixelRows rows{rgb.data(), tileWidth * 3, tileWidth, tileHeight,
                                         graphics::PixelLayout::rgb24};
          std::string jpeg = *graphics::encodeJpeg(rows, 75);
          if (tools::isSeparatorSafePicture(jpeg)) {
            encoded.push_back(std::move(jpeg));
            break;
          }
        }
      }
    }
    return encoded;
  }();
  return pool;
}

// Data only: the viewer takes a file that is not an executable as the recording itself.
std::string recordingFile(int frames) {
  const std::string path = "/tmp/taliro-view-bench-" + std::to_string(frames) + ".recording";
  if (std::filesystem::exists(path)) return path;
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial, std::ios::binary);
    std::mt19937 random(static_cast<unsigned>(frames));
    std::string numbers, pointers;
    for (int n = 1; n <= frames; ++n) {
      std::vector<int> tiles;
      if (n == 1) {
        for (int k = 1; k <= 100; ++k) tiles.push_back(k);
      } else {
        while (static_cast<int>(tiles.size()) < changedTiles) {
          const int k = static_cast<int>(random() % 100) + 1;
          if (std::find(tiles.begin(), tiles.end(), k) == tiles.end()) tiles.push_back(k);
        }
      }
      if (n > 1) out << "BBBB", numbers += "BBBB", pointers += "BBBB";
      for (std::size_t i = 0; i < tiles.size(); ++i) {
        const int variant = n == 1 ? 0 : static_cast<int>(random() % variants);
        out << (i ? "AAAA" : "") << tilePool()[static_cast<std::size_t>(variant * 100 + tiles[i] - 1)];
        numbers += (i ? "|" : "") + std::to_string(tiles[i]);
      }
      pointers += std::to_string(random() % frameWidth) + "|" + std::to_string(random() % frameHeight);
    }
    out << "<lei>bench|Taliro|<no>|<no>|" << frameWidth << "|" << frameHeight << "|10<lei>" << numbers
        << "<lei>" << pointers;
  }
  std::filesystem::rename(partial, path);
  return path;
}

// 1,000,000 frames of 640 x 480 without a tile; only the last holds a picture, so that it counts.
std::string emptyFramesFile() {
  constexpr int frames = 1'000'000;
  const std::string path = "/tmp/taliro-view-bench-empty.recording";
  if (std::filesystem::exists(path)) return path;
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial, std::ios::binary);
    std::string separators;
    for (int n = 1; n < frames; ++n) separators += "BBBB";
    std::string pointers = "5|5";
    for (int n = 1; n < frames; ++n) pointers += "BBBB5|5";
    out << separators << tilePool()[0] << "<lei>empty|Taliro|<no>|<no>|640|480|10<lei>" << separators
        << "1<lei>" << pointers;
  }
  std::filesystem::rename(partial, path);
  return path;
}

struct Viewing {
  ViewedRecording recording;
  tools::seek::CompositionBasis basis;
};

Viewing open(const std::string& path) {
  Viewing viewing{ViewedRecording::open(path, decodingWorkers + 1).value(), {}};
  (void)viewing.recording.readFrames();
  viewing.basis = viewing.recording.basis(graphics::fallbackDotsPerInch);
  return viewing;
}

double secondsOf(const std::function<void()>& work) {
  const auto begin = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void seekRandomFrame(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  const Viewing viewing = open(recordingFile(frames));
  graphics::ParallelDecoder decoder(decodingWorkers);
  FrameSeeker seeker = FrameSeeker::create(viewing.recording.frames(), viewing.basis, decoder).value();
  SeekIndex index = SeekIndex::build(viewing.recording.frames(), viewing.basis, decodingWorkers);
  const double tilesPerByte = static_cast<double>(index.tileCount());
  state.counters["index_bytes_per_tile"] = static_cast<double>(index.memoryBytes()) / tilesPerByte;
  seeker.useIndex(std::make_unique<SeekIndex>(std::move(index)));
  // The baseline: frame 1 (all 100 tiles) on a canvas of its own, by a compositor that has composed nothing.
  auto canvas =
      core::FrameCanvas::create(frameWidth, frameHeight, viewing.basis.initialStyle, viewing.basis.background)
          .value();
  std::mt19937 random(11);
  double seeking = 0, composing = 0;
  std::int64_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    composing += secondsOf([&] {
      core::FrameCompositor compositor;
      (void)compositor.compose(viewing.recording.frames(), 1, viewing.basis.look, canvas.canvas(), decoder);
    });
    const auto target = static_cast<std::int32_t>(random() % static_cast<unsigned>(frames)) + 1;
    state.ResumeTiming();
    seeking += secondsOf([&] { seeker.show(target); });
    steps += seeker.lastWork().stepsFromIndex;
  }
  state.counters["seek_over_compose"] = seeking / composing;
  state.counters["steps_per_seek"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}

// Each iteration reads the file like cat, then opens it and composes frame 1, then builds the index on
// top; the three are timed alternately so the machine's load falls on all alike. The iteration time is the
// opening; open_over_cat and index_over_cat are the ratios.
void openAgainstCat(benchmark::State& state) {
  const std::string path = recordingFile(36000);
  graphics::ParallelDecoder decoder(decodingWorkers);
  double reading = 0, opening = 0, indexing = 0, indexBytesPerTile = 0;
  for (auto _ : state) {
    state.PauseTiming();
    reading += secondsOf([&] { bench::readLikeCat(path); });
    state.ResumeTiming();
    std::optional<Viewing> viewing;
    opening += secondsOf([&] {
      viewing.emplace(open(path));
      FrameSeeker seeker = FrameSeeker::create(viewing->recording.frames(), viewing->basis, decoder).value();
      seeker.show(1);
      benchmark::DoNotOptimize(seeker.picture().pixels().data());
    });
    state.PauseTiming();
    indexing += secondsOf([&] {
      const SeekIndex index = SeekIndex::build(viewing->recording.frames(), viewing->basis, decodingWorkers);
      indexBytesPerTile = static_cast<double>(index.memoryBytes()) / static_cast<double>(index.tileCount());
    });
    state.ResumeTiming();
  }
  state.counters["open_over_cat"] = opening / reading;
  state.counters["index_over_cat"] = indexing / reading;
  state.counters["index_bytes_per_tile"] = indexBytesPerTile;
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
}

void residentMemory(benchmark::State& state) {
  const std::string path = recordingFile(36000);
  for (auto _ : state) {
    // What earlier benchmarks freed goes back to the system first, so the growth is this viewing's own.
    malloc_trim(0);
    const long before = bench::statusKilobytes("RssAnon");
    graphics::ParallelDecoder decoder(decodingWorkers);
    Viewing viewing = open(path);
    FrameSeeker seeker = FrameSeeker::create(viewing.recording.frames(), viewing.basis, decoder).value();
    SeekIndex index = SeekIndex::build(viewing.recording.frames(), viewing.basis, decodingWorkers);
    const double indexBytes = static_cast<double>(index.memoryBytes());
    seeker.useIndex(std::make_unique<SeekIndex>(std::move(index)));
    std::mt19937 random(13);
    for (int i = 0; i < 200; ++i) seeker.show(static_cast<std::int32_t>(random() % 36000) + 1);
    const double grown = (bench::statusKilobytes("RssAnon") - before) * 1024.0;
    const double entries = 3.0 * sizeof(core::ByteView) * viewing.recording.frames().frameCount();
    const double raster = 4.0 * frameWidth * frameHeight;
    state.counters["index_MB"] = indexBytes / (1 << 20);
    state.counters["entry_lists_MB"] = entries / (1 << 20);
    state.counters["rest_in_rasters"] = (grown - indexBytes - entries) / raster;
  }
}

void playAt16x(benchmark::State& state) {
  const Viewing viewing = open(recordingFile(36000));
  graphics::ParallelDecoder decoder(decodingWorkers);
  FrameSeeker seeker = FrameSeeker::create(viewing.recording.frames(), viewing.basis, decoder).value();
  seeker.useIndex(std::make_unique<SeekIndex>(
      SeekIndex::build(viewing.recording.frames(), viewing.basis, decodingWorkers)));
  for (auto _ : state) {
    tools::view::PlaybackClock clock(36000, 10, {});
    for (int i = 0; i < 4; ++i) clock.faster({});
    seeker.show(1000);
    const auto start = std::chrono::steady_clock::now();
    clock.seek(1000, start);
    clock.play(start);
    int shown = 0;
    double lateSeconds = 0;
    for (auto now = start; now - start < std::chrono::seconds(2); now = std::chrono::steady_clock::now()) {
      const std::int32_t frame = clock.frameAt(now);
      if (frame == seeker.shownFrame()) {
        std::this_thread::sleep_for(*clock.untilNextFrame(now));
        continue;
      }
      seeker.show(frame);
      ++shown;
      lateSeconds = std::max(lateSeconds,
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count());
    }
    const std::int32_t passed = seeker.shownFrame() - 1000;
    state.counters["frames_passed"] = passed;
    state.counters["frames_shown"] = shown;
    state.counters["frames_skipped"] = passed - shown;
    state.counters["longest_compose_ms"] = lateSeconds * 1000;
  }
}

void endOverEmptyFrames(benchmark::State& state) {
  const Viewing viewing = open(emptyFramesFile());
  const Viewing baseline = open(recordingFile(1000));
  graphics::ParallelDecoder decoder(decodingWorkers);
  auto canvas = core::FrameCanvas::create(frameWidth, frameHeight, baseline.basis.initialStyle,
                                          baseline.basis.background)
                    .value();
  std::optional<SeekIndex> index;
  const double indexing = secondsOf(
      [&] { index = SeekIndex::build(viewing.recording.frames(), viewing.basis, decodingWorkers); });
  double ending = 0, composing = 0;
  std::int64_t inOrder = 0;
  for (auto _ : state) {
    state.PauseTiming();
    composing += secondsOf([&] {
      core::FrameCompositor compositor;
      (void)compositor.compose(baseline.recording.frames(), 1, baseline.basis.look, canvas.canvas(), decoder);
    });
    FrameSeeker seeker = FrameSeeker::create(viewing.recording.frames(), viewing.basis, decoder).value();
    seeker.useIndex(std::make_unique<SeekIndex>(*index));
    seeker.show(1);
    state.ResumeTiming();
    ending += secondsOf([&] { seeker.show(viewing.recording.frames().frameCount()); });
    inOrder += seeker.lastWork().framesInOrder;
  }
  state.counters["end_over_compose"] = ending / composing;
  state.counters["index_over_compose"] = indexing * static_cast<double>(state.iterations()) / composing;
  state.counters["frames_in_order"] = static_cast<double>(inOrder) / static_cast<double>(state.iterations());
}

void exportOneFrame(benchmark::State& state) {
  const std::string path = recordingFile(36000);
  const auto frame = static_cast<std::int32_t>(state.range(0));
  const Viewing viewing = open(path);
  graphics::ParallelDecoder& decoder = graphics::ParallelDecoder::shared();
  auto canvas =
      core::FrameCanvas::create(frameWidth, frameHeight, viewing.basis.initialStyle, viewing.basis.background)
          .value();
  const std::string output = "/tmp/taliro-view-bench-export-" + std::to_string(getpid()) + ".mp4";
  const tools::video::RangePoint point{tools::video::RangePoint::Kind::frame, frame};
  const tools::video::RangePoint first{tools::video::RangePoint::Kind::frame, 1};
  const auto exportFrame = [&](const tools::video::RangePoint& at) {
    std::filesystem::remove(output);
    return secondsOf([&] {
      auto summary = tools::exportRecording({.inputPath = path, .outputPath = output, .from = at, .to = at});
      if (!summary) state.SkipWithError(summary.error().what.c_str());
    });
  };
  double exporting = 0, baseline = 0, firstFrame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    baseline += secondsOf([&] {
      core::FrameCompositor compositor;
      (void)compositor.compose(viewing.recording.frames(), 1, viewing.basis.look, canvas.canvas(), decoder);
      const SeekIndex index =
          SeekIndex::build(viewing.recording.frames(), viewing.basis, decoder.workerCount());
      benchmark::DoNotOptimize(index.tileCount());
    });
    firstFrame += exportFrame(first);
    state.ResumeTiming();
    exporting += exportFrame(point);
  }
  std::filesystem::remove(output);
  state.counters["export_over_compose_and_index"] = exporting / baseline;
  state.counters["export_over_first_frame"] = exporting / firstFrame;
}

// 11 minutes at 10 fps of a desktop: typing in an editor while a dialog is dragged about.
std::string desktopRecordingFile() {
  constexpr int frames = 6600;
  const std::string path = "/tmp/taliro-view-bench-desktop-" + std::to_string(frames) + ".recording";
  if (std::filesystem::exists(path)) return path;
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial, std::ios::binary);
    out << *tools::writeRecording(bench::screenHeader(10),
                                  bench::recordScreen(bench::ScreenActivity::typingAndDragging, frames));
  }
  std::filesystem::rename(partial, path);
  return path;
}

double millisecondsOf(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// The viewer's UI thread as its window runs it, with the index handed over from its own thread.
class ViewerThread {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ViewerThread(const Viewing& viewing)
      : seeker_(FrameSeeker::create(viewing.recording.frames(), viewing.basis, decoder_).value()),
        controller_(seeker_, viewing.recording.frames(), viewing.recording.header().framesPerSecond),
        indexing_(viewing.recording.frames(), viewing.basis, decodingWorkers,
                  [this](std::unique_ptr<SeekIndex> index) {
                    const std::lock_guard lock(handing_);
                    handed_.push_back(std::move(index));
                  }) {}

  tools::view::ViewerController& controller() { return controller_; }
  bool indexed() const { return indexed_; }

  // Takes over what the index thread handed over, or goes on with a seek, or waits a little.
  void runOnce(Clock::time_point until) {
    std::vector<std::unique_ptr<SeekIndex>> arrived;
    {
      const std::lock_guard lock(handing_);
      arrived.swap(handed_);
    }
    for (std::unique_ptr<SeekIndex>& index : arrived) controller_.useIndex(std::move(index), Clock::now());
    if (!arrived.empty()) {
      indexed_ = controller_.indexingText().empty();
    } else if (controller_.seeking()) {
      controller_.tick(Clock::now());
      drawIfChanged();
    } else {
      std::this_thread::sleep_until(std::min(until, Clock::now() + std::chrono::milliseconds(1)));
    }
  }

  // A key due then waits for the picture to change; a key before that supersedes it.
  void awaitPicture(Clock::time_point due) {
    superseded_ += pictureDue_.has_value();
    pictureDue_ = due;
  }
  const std::vector<double>& pictureWaits() const { return pictureWaits_; }
  int superseded() const { return superseded_; }

 private:
  // What the window's picture costs to draw after a change: the frame scaled to a 1600 x 900 area.
  void drawIfChanged() {
    if (controller_.frame() == drawn_) return;
    drawn_ = controller_.frame();
    tools::view::scaledRgb(controller_.picture(), 1600, 900, rgb_);
    if (pictureDue_) pictureWaits_.push_back(millisecondsOf(Clock::now() - *pictureDue_));
    pictureDue_.reset();
  }

  graphics::ParallelDecoder decoder_{decodingWorkers};
  FrameSeeker seeker_;
  tools::view::ViewerController controller_;
  std::mutex handing_;
  std::vector<std::unique_ptr<SeekIndex>> handed_;
  bool indexed_ = false;
  std::int32_t drawn_ = 1;
  std::vector<std::uint8_t> rgb_;
  std::optional<Clock::time_point> pictureDue_;
  std::vector<double> pictureWaits_;
  int superseded_ = 0;
  tools::view::BackgroundIndexing indexing_;  // last: stopped before what it hands over to
};

double medianOf(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

void keysWhileIndexing(benchmark::State& state) {
  using Clock = ViewerThread::Clock;
  using tools::view::ViewerAction;
  constexpr auto keyGap = std::chrono::milliseconds(100);
  const std::string path = desktopRecordingFile();
  std::vector<double> waits, pictures, indexing, landing;
  int superseded = 0;
  for (auto _ : state) {
    // Keys in a cycle from the first frame on, each one due keyGap after the last.
    {
      const Viewing viewing = open(path);
      const auto begin = Clock::now();
      ViewerThread viewer(viewing);
      tools::view::ViewerController& c = viewer.controller();
      const std::int32_t frames = c.frameCount();
      auto due = begin;
      for (int key = 0; !viewer.indexed(); ++key) {
        while (Clock::now() < due && !viewer.indexed()) viewer.runOnce(due);
        if (viewer.indexed()) break;
        switch (key % 4) {
          case 0:
            c.act(ViewerAction::lastFrame, Clock::now());
            break;
          case 1:
            c.act(ViewerAction::firstFrame, Clock::now());
            break;
          case 2:
            c.act(ViewerAction::nextFrame, Clock::now());
            break;
          default:
            c.holdTimeline(Clock::now());
            c.seekTo(frames / 8 * (key / 4 % 7 + 1), Clock::now());
            c.releaseTimeline(Clock::now());
        }
        waits.push_back(millisecondsOf(Clock::now() - due));
        viewer.awaitPicture(due);
        due += keyGap;
      }
      indexing.push_back(millisecondsOf(Clock::now() - begin));
      pictures.insert(pictures.end(), viewer.pictureWaits().begin(), viewer.pictureWaits().end());
      superseded += viewer.superseded();
    }
    // End at once, left to land.
    {
      const Viewing viewing = open(path);
      ViewerThread viewer(viewing);
      tools::view::ViewerController& c = viewer.controller();
      const auto pressed = Clock::now();
      c.act(ViewerAction::lastFrame, pressed);
      while (c.seeking()) viewer.runOnce(Clock::now());
      landing.push_back(millisecondsOf(Clock::now() - pressed));
    }
  }
  const double worst = *std::max_element(waits.begin(), waits.end());
  state.counters["keys_while_indexing"] = static_cast<double>(waits.size());
  state.counters["key_wait_median_ms"] = medianOf(waits);
  state.counters["key_wait_worst_ms"] = worst;
  state.counters["worst_over_goal"] = worst / 100;
  state.counters["picture_median_ms"] = medianOf(pictures);
  state.counters["picture_worst_ms"] = *std::max_element(pictures.begin(), pictures.end());
  state.counters["keys_superseded"] = superseded;
  state.counters["indexing_ms"] = medianOf(indexing);
  state.counters["end_lands_ms"] = medianOf(landing);
}

void fitLargeFrame(benchmark::State& state) {
  const auto large =
      graphics::Picture::create(state.range(0), state.range(0), 0xFF406080u, graphics::maxPanelPixels)
          .value();
  const auto screen = graphics::Picture::create(frameWidth, frameHeight, 0xFF406080u).value();
  std::vector<std::uint8_t> rgb;
  double largeSeconds = 0, screenSeconds = 0;
  for (auto _ : state) {
    largeSeconds += secondsOf([&] { tools::view::scaledRgb(large, 1600, 900, rgb); });
    state.PauseTiming();
    screenSeconds += secondsOf([&] { tools::view::scaledRgb(screen, 1600, 900, rgb); });
    state.ResumeTiming();
  }
  state.counters["large_over_screen"] = largeSeconds / screenSeconds;
}

BENCHMARK(seekRandomFrame)
    ->Arg(1000)
    ->Arg(36000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(openAgainstCat)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(residentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(playAt16x)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(endOverEmptyFrames)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(exportOneFrame)
    ->Arg(2)
    ->Arg(12000)
    ->Arg(24000)
    ->Arg(36000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(keysWhileIndexing)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(fitLargeFrame)
    ->Arg(8192)
    ->Arg(16384)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
