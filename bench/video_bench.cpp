// Video in and out on the screen recording of the fixtures: 1920 x 1080, 300 frames at 30 fps (ten
// seconds) of typing in an editor while a dialog is dragged, about 16 changed tiles a frame.
//  - exportOverEncode: `taliro export` to H.264 (veryfast, its default rate factor), timed alternately
//    with encoding the same frames with libx264 alone, composed and converted to 4:2:0 beforehand;
//    export_over_encode is their ratio.
//  - packScreencast: `taliro pack` of the H.264 screencast of the same frames (no caption, counter or
//    pointer) on 4 threads: realtime_factor (ten seconds over the time taken), recording_over_video
//    (the packed recording's bytes over the video's), and video_over_recording for the other way: the
//    video export makes of the source recording over that recording.
//  - changeThreshold/crf: for screencasts at rate factor 18 and 23, the tiles a threshold stores per
//    frame against the tiles that really changed: noise_per_frame (stored, not changed) and
//    missed_per_frame (changed, not stored in that frame), per threshold T.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "fixtures/screen_recording.h"
#include "taliro/encoding/tile_diff.h"
#include "taliro/export/composed_recording.h"
#include "taliro/export/recording_export.h"
#include "taliro/pack/pack.h"
#include "taliro/video/av_codec.h"
#include "taliro/video/av_util.h"
#include "taliro/video/sampled_video.h"
#include "taliro/video/sw_scale.h"

namespace {

using namespace taliro;
namespace fs = std::filesystem;

constexpr int framesPerSecond = 30;
constexpr int frameCount = 300;
constexpr double videoSeconds = double(frameCount) / framesPerSecond;
constexpr int packThreads = 4;
constexpr int defaultCrf = 18;
constexpr double thresholds[] = {0, 0.5, 1, 2, 3, 4, 6, 8};

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Fixture {
  fs::path folder;
  std::vector<tools::RecordedFrame> frames;
  std::string recordingPath;
  std::uintmax_t recordingBytes = 0;

  // The screencast of the frames at a rate factor, made once.
  std::string screencast(int crf) {
    const std::string path = (folder / ("screencast-" + std::to_string(crf) + ".mp4")).string();
    if (fs::exists(path)) return path;
    auto exported = tools::exportRecording(
        {.inputPath = recordingPath, .outputPath = path, .crf = crf, .pointer = false, .overlay = false});
    if (!exported) throw std::runtime_error(exported.error().what);
    return path;
  }
};

Fixture& fixture() {
  static Fixture made = [] {
    Fixture f;
    f.folder = fs::temp_directory_path() / "taliro-video-bench";
    fs::create_directories(f.folder);
    f.frames = bench::recordScreen(bench::ScreenActivity::typingAndDragging, frameCount);
    auto bytes = tools::writeRecording(bench::screenHeader(framesPerSecond), f.frames);
    if (!bytes) throw std::runtime_error(bytes.error().what);
    f.recordingPath = (f.folder / "screen.recording").string();
    std::ofstream(f.recordingPath, std::ios::binary) << *bytes;
    f.recordingBytes = bytes->size();
    return f;
  }();
  return made;
}

// The frames export writes, composed and converted the way it converts them, held in memory.
std::vector<tools::video::FramePtr> rawFrames() {
  using namespace tools::video;
  std::vector<FramePtr> frames;
  auto recording = tools::ComposedRecording::open(fixture().recordingPath, {});
  if (!recording) throw std::runtime_error(recording.error().what);
  auto scaler = Scaler::create(
      {bench::screenWidth, bench::screenHeight, AV_PIX_FMT_BGR0},
      {bench::screenWidth, bench::screenHeight, AV_PIX_FMT_YUV420P, AVCOL_SPC_BT709, AVCOL_RANGE_MPEG});
  if (!scaler) throw std::runtime_error(scaler.error().what);
  while ((*recording)->framesComposed() < (*recording)->frameCount()) {
    if (auto error = (*recording)->composeNext()) throw std::runtime_error(error->what);
    auto frame = allocateFrame(bench::screenWidth, bench::screenHeight, AV_PIX_FMT_YUV420P);
    if (!frame) throw std::runtime_error(frame.error().what);
    const graphics::Picture& picture = (*recording)->picture();
    const std::uint8_t* planes[] = {reinterpret_cast<const std::uint8_t*>(picture.pixels().data()), nullptr,
                                    nullptr, nullptr};
    const int strides[] = {picture.width() * 4, 0, 0, 0};
    scaler->scale(planes, strides, **frame);
    (*frame)->pts = static_cast<std::int64_t>(frames.size());
    frames.push_back(std::move(*frame));
  }
  return frames;
}

// libx264 with export's settings on frames ready for it; the packets are counted and dropped.
void encodeAlone(const std::vector<tools::video::FramePtr>& frames) {
  using namespace tools::video;
  auto encoder = Encoder::open({.codecName = "libx264",
                                .width = bench::screenWidth,
                                .height = bench::screenHeight,
                                .pixelFormat = AV_PIX_FMT_YUV420P,
                                .timeBase = {1, framesPerSecond},
                                .frameRate = {framesPerSecond, 1},
                                .options = {{"preset", "veryfast"}, {"crf", std::to_string(defaultCrf)}}});
  if (!encoder) throw std::runtime_error(encoder.error().what);
  auto packet = allocatePacket();
  const auto drain = [&] {
    for (;;) {
      auto state = encoder->receive(packet->get());
      if (!state || *state != CodecState::ready) return;
      av_packet_unref(packet->get());
    }
  };
  for (const FramePtr& frame : frames) {
    encoder->send(frame.get());
    drain();
  }
  encoder->send(nullptr);
  drain();
}

void exportOverEncode(benchmark::State& state) {
  const std::vector<tools::video::FramePtr> frames = rawFrames();
  const std::string output = (fixture().folder / "export.mp4").string();
  double exportSeconds = 0, encodeSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    auto exported = tools::exportRecording({.inputPath = fixture().recordingPath,
                                            .outputPath = output,
                                            .existingOutput = tools::ExistingFile::replace});
    if (!exported) state.SkipWithError(exported.error().what.c_str());
    exportSeconds += secondsSince(start);
    start = std::chrono::steady_clock::now();
    encodeAlone(frames);
    encodeSeconds += secondsSince(start);
  }
  state.counters["export_s"] = exportSeconds / state.iterations();
  state.counters["encode_s"] = encodeSeconds / state.iterations();
  state.counters["export_over_encode"] = exportSeconds / encodeSeconds;
}
BENCHMARK(exportOverEncode)->Unit(benchmark::kSecond)->Iterations(1);

void packScreencast(benchmark::State& state) {
  const std::string video = fixture().screencast(defaultCrf);
  const std::string output = (fixture().folder / "packed").string();
  double seconds = 0;
  std::size_t recordingBytes = 0;
  for (auto _ : state) {
    tools::PackOptions options;
    options.inputs = {video};
    options.outputPath = output;
    options.existingOutput = tools::ExistingFile::replace;
    options.threads = packThreads;
    const auto start = std::chrono::steady_clock::now();
    auto packed = tools::pack(options);
    seconds += secondsSince(start);
    if (!packed) state.SkipWithError(packed.error().what.c_str());
    if (packed) recordingBytes = packed->recordingBytes;
  }
  const auto videoBytes = static_cast<double>(fs::file_size(video));
  state.counters["realtime_factor"] = videoSeconds * state.iterations() / seconds;
  state.counters["recording_over_video"] = static_cast<double>(recordingBytes) / videoBytes;
  state.counters["video_over_recording"] = videoBytes / static_cast<double>(fixture().recordingBytes);
}
BENCHMARK(packScreencast)->Unit(benchmark::kSecond)->Iterations(1);

// What the player shows under each threshold: the kept picture, updated where a tile is stored.
struct ThresholdRun {
  double threshold;
  tools::RgbImage kept;
  double stored = 0, noise = 0, missed = 0;
};

void changeThreshold(benchmark::State& state) {
  const int crf = static_cast<int>(state.range(0));
  const std::string video = fixture().screencast(crf);
  const std::vector<tools::RecordedFrame>& truth = fixture().frames;
  std::vector<ThresholdRun> runs;
  for (double threshold : thresholds) runs.push_back({threshold, {}});
  double changed = 0;
  for (auto _ : state) {
    auto reader = tools::video::VideoReader::open(video);
    if (!reader) return state.SkipWithError(reader.error().what.c_str());
    tools::video::SampledVideo sampled(
        **reader,
        {.framesPerSecond = framesPerSecond, .width = bench::screenWidth, .height = bench::screenHeight});
    for (std::size_t index = 0;; ++index) {
      auto picture = sampled.next();
      if (!picture || !*picture || index >= truth.size()) break;
      std::set<std::int32_t> real;
      for (const tools::TilePicture& tile : truth[index].tiles) real.insert(tile.tileNumber);
      if (index == 0) {
        for (ThresholdRun& run : runs) run.kept = **picture;
        continue;
      }
      changed += static_cast<double>(real.size());
      const tools::FrameView frame = tools::viewOf(**picture);
      for (ThresholdRun& run : runs) {
        const tools::FrameView kept = tools::viewOf(run.kept);
        for (std::int32_t tile = 1; tile <= 100; ++tile) {
          const tools::PixelRect rect = tools::tileRect(tile, bench::screenWidth, bench::screenHeight);
          const bool stored = tools::tileChanged(kept, frame, rect, run.threshold);
          run.stored += stored;
          run.noise += stored && !real.count(tile);
          run.missed += !stored && real.count(tile);
          if (!stored) continue;
          for (std::int32_t y = rect.y; y < rect.y + rect.height; ++y) {
            std::memcpy(run.kept.row(y) + rect.x * 3, (*picture)->row(y) + rect.x * 3,
                        static_cast<std::size_t>(rect.width) * 3);
          }
        }
      }
    }
  }
  const double frames = double(frameCount - 1) * state.iterations();
  state.counters["changed_per_frame"] = changed / frames;
  for (const ThresholdRun& run : runs) {
    char name[32];
    std::snprintf(name, sizeof name, "T%.2f_", run.threshold);
    state.counters[std::string(name) + "stored_per_frame"] = run.stored / frames;
    state.counters[std::string(name) + "noise_per_frame"] = run.noise / frames;
    state.counters[std::string(name) + "missed_per_frame"] = run.missed / frames;
  }
}
BENCHMARK(changeThreshold)->Arg(18)->Arg(23)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
