// What playing costs on a real X server (a private Xvfb), with the screen recording of fixtures/: 300
// frames of 1920 x 1080, about 15 changed tiles each.
//
// pixelsSentPerFrame plays the recording in this process through the player's own window, panel and
// peer, in a window of 1920 x 1080, and reads the pixels and bytes the panel sent to the server (counted
// in the platform seam). The baseline is what changed: the drawn tiles, the caption's and the counter's
// text cells and the pointer mark at its old and new place, counted as a union of pixels; sent_over_changed
// is the ratio. box_over_changed is what sending the box around all of them would cost.
//
// playerCpuByWindowSize runs the player itself on the same recording at 10 frames a second and reads its
// processor time (all its threads) over stretches of playing, the window 600 x 400 and 1920 x 1080 in turn;
// big_over_small is the ratio.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/frame_steps.h"
#include "core/parsed_recording.h"
#include "core/tile_grid.h"
#include "fixtures/screen_recording.h"
#include "lifecycle/handler_table.h"
#include "platform/toolkit.h"
#include "platform/ui_thread.h"
#include "recording/frame_composition.h"
#include "recording/recording_model.h"
#include "runtime/handler_dispatch.h"
#include "runtime/window.h"
#include "runtime/window_registry.h"
#include "support/child_process.h"
#include "support/x_windows.h"
#include "support/xvfb_session.h"
#include "taliro/encoding/tile_diff.h"
#include "ui/handler_ids.h"
#include "ui/main_window.h"

namespace {

using taliro::bench::screenHeight;
using taliro::bench::screenWidth;

constexpr int frameCount = 300;
constexpr int pointerMarkSize = 30;
// The window's outer size is its client size plus a nominal frame of 6 by 26.
constexpr int frameExtraWidth = 6, frameExtraHeight = 26;

taliro::test::XvfbSession& server() {
  static taliro::test::XvfbSession session(2048, 1536);
  return session;
}

const std::vector<taliro::tools::RecordedFrame>& frames() {
  static const auto made =
      taliro::bench::recordScreen(taliro::bench::ScreenActivity::typingAndDragging, frameCount);
  return made;
}

const std::string& recordingBytes() {
  static const std::string bytes = [] {
    auto header = taliro::bench::screenHeader(10);
    header.caption = "Taliro";
    return *taliro::tools::writeRecording(header, frames());
  }();
  return bytes;
}

// The program's handlers, less the two that reach out of the process (reading its own file, the web
// address on closing).
void runPlayerHandler(taliro::runtime::HandlerId handler, const taliro::runtime::EventArgs& args) {
  if (handler == taliro::ui::onMainWindowCreated || handler == taliro::ui::onMainWindowDestroyed) return;
  taliro::lifecycle::runHandler(handler, args);
}

void prepareWindow() {
  static const bool ready = [] {
    server();
    taliro::platform::initUiThread();
    taliro::runtime::setHandlerDispatcher(runPlayerHandler);
    auto parsed = taliro::core::parseRecording(recordingBytes());
    auto& model = taliro::recording::recordingModel();
    model.frameWidth = parsed->header.frameWidth;
    model.frameHeight = parsed->header.frameHeight;
    model.framesPerSecond = parsed->header.framesPerSecond;
    model.overlayCaption = std::string(*parsed->header.caption);
    model.frameCount = parsed->frames.frameCount();
    model.frames = std::move(parsed->frames);
    taliro::runtime::loadWindow(taliro::ui::mainWindowDef);
    taliro::ui::mainPanel().setWidth(screenWidth);
    taliro::ui::mainPanel().setHeight(screenHeight);
    taliro::ui::mainWindow().setWidth(screenWidth + frameExtraWidth);
    taliro::ui::mainWindow().setHeight(screenHeight + frameExtraHeight);
    taliro::platform::runEventLoopUntil([] { return false; }, 0.5);  // mapped and drawn once
    // The window goes before the server does at exit, or the toolkit finds its connection gone.
    std::atexit([] { taliro::runtime::releaseAllWindows(); });
    return true;
  }();
  (void)ready;
}

// A mask of the visible frame in which areas are marked, to count their union.
class Coverage {
 public:
  Coverage() : marked_(static_cast<std::size_t>(screenWidth) * screenHeight) {}
  void clear() { std::fill(marked_.begin(), marked_.end(), 0); }
  void mark(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
    const std::int64_t left = std::max<std::int64_t>(x, 0), top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(x + width, screenWidth);
    const std::int64_t bottom = std::min<std::int64_t>(y + height, screenHeight);
    if (right <= left || bottom <= top) return;
    boxLeft_ = std::min(boxLeft_, left);
    boxTop_ = std::min(boxTop_, top);
    boxRight_ = std::max(boxRight_, right);
    boxBottom_ = std::max(boxBottom_, bottom);
    for (std::int64_t row = top; row < bottom; ++row) {
      std::fill_n(marked_.begin() + row * screenWidth + left, right - left, 1);
    }
  }
  void markText(const std::optional<taliro::core::TextArea>& area) {
    if (!area) return;
    const taliro::graphics::TextExtent& e = area->extent;
    mark(area->x, area->y, e.width, e.height());
    mark(area->x + e.inkLeft, area->y + e.inkTop, e.inkRight - e.inkLeft, e.inkBottom - e.inkTop);
  }
  std::int64_t pixels() const { return std::count(marked_.begin(), marked_.end(), 1); }
  // The box around everything marked since the last call, and a fresh start for the next one.
  std::int64_t takeBoxPixels() {
    const std::int64_t box = boxRight_ > boxLeft_ ? (boxRight_ - boxLeft_) * (boxBottom_ - boxTop_) : 0;
    boxLeft_ = boxTop_ = INT64_MAX;
    boxRight_ = boxBottom_ = INT64_MIN;
    return box;
  }

 private:
  std::vector<std::uint8_t> marked_;
  std::int64_t boxLeft_ = INT64_MAX, boxTop_ = INT64_MAX, boxRight_ = INT64_MIN, boxBottom_ = INT64_MIN;
};

taliro::core::TextStyle panelTextStyle() {
  const taliro::runtime::DrawPanel& panel = taliro::ui::mainPanel();
  return {
      .textColour = panel.textColour(),
      .textBackground = panel.textBackground(),
      .font = {std::string(panel.settings().fontFace), panel.characterHeight(), panel.settings().fontWeight},
      .dotsPerInch = panel.dotsPerInch()};
}

// What frame n (after the first) changes: its tiles, its texts, the pointer mark's old and new place.
void markChanges(Coverage& coverage, int n) {
  const auto& model = taliro::recording::recordingModel();
  const taliro::tools::RecordedFrame& frame = frames()[static_cast<std::size_t>(n - 1)];
  const taliro::tools::RecordedFrame& before = frames()[static_cast<std::size_t>(n - 2)];
  for (const auto& tile : frame.tiles) {
    const auto rect = taliro::tools::tileRect(tile.tileNumber, screenWidth, screenHeight);
    coverage.mark(rect.x, rect.y, rect.width, rect.height);
  }
  const taliro::core::FrameLook look{.frameWidth = model.frameWidth,
                                     .frameHeight = model.frameHeight,
                                     .frameCount = model.frameCount,
                                     .caption = model.overlayCaption};
  taliro::core::TextStyle style = panelTextStyle();
  coverage.markText(taliro::core::captionArea(look, style));
  taliro::core::takeCaptionSettings(style);
  coverage.markText(taliro::core::counterArea(n, look, style));
  coverage.mark(before.pointer.x, before.pointer.y, pointerMarkSize, pointerMarkSize);
  coverage.mark(frame.pointer.x, frame.pointer.y, pointerMarkSize, pointerMarkSize);
}

void pixelsSentPerFrame(benchmark::State& state) {
  prepareWindow();
  Coverage coverage;
  double sent = 0, bytes = 0, requests = 0, changed = 0, box = 0, shown = 0;
  for (auto _ : state) {
    taliro::recording::showFrame(1);
    taliro::platform::flushDrawing();
    for (int n = 2; n <= frameCount; ++n) {
      coverage.clear();
      markChanges(coverage, n);
      const taliro::platform::UploadCounters before = taliro::platform::panelUploadCounters();
      taliro::recording::showFrame(n);
      taliro::platform::flushDrawing();
      const taliro::platform::UploadCounters after = taliro::platform::panelUploadCounters();
      sent += static_cast<double>(after.pixels - before.pixels);
      bytes += static_cast<double>(after.bytes - before.bytes);
      requests += static_cast<double>(after.requests - before.requests);
      changed += static_cast<double>(coverage.pixels());
      box += static_cast<double>(coverage.takeBoxPixels());
      ++shown;
    }
  }
  state.counters["sent_Mpx_per_frame"] = sent / shown / 1e6;
  state.counters["sent_MB_per_frame"] = bytes / shown / 1e6;
  state.counters["requests_per_frame"] = requests / shown;
  state.counters["changed_Mpx_per_frame"] = changed / shown / 1e6;
  state.counters["sent_over_changed"] = sent / changed;
  state.counters["box_over_changed"] = box / changed;
}

// Processor time of a process so far, in seconds: the time on a processor of each of its threads, as the
// scheduler counts it (nanoseconds, not clock ticks).
double cpuSeconds(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  double total = 0;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    unsigned long long onProcessor = 0;
    if (schedstat >> onProcessor) total += static_cast<double>(onProcessor) / 1e9;
  }
  return total;
}

void xdotool(const std::string& arguments) {
  taliro::test::commandOutput("xdotool " + arguments + " 2>/dev/null");
}

void playerCpuByWindowSize(benchmark::State& state) {
  server();
  const std::string path = "/tmp/taliro-screen-bench.recording";
  {
    std::ifstream player(TALIRO_PLAYER_PATH, std::ios::binary);
    std::ofstream out(path, std::ios::binary);
    out << player.rdbuf() << recordingBytes();
  }
  chmod(path.c_str(), 0755);
  constexpr auto stretch = std::chrono::seconds(4);
  constexpr auto settle = std::chrono::milliseconds(500);  // the first frame after a resize is drawn whole
  double small = 0, big = 0;
  for (auto _ : state) {
    taliro::test::ChildProcess player(path);
    const std::string window = taliro::test::waitForWindowTitled("screen");
    if (window.empty()) {
      state.SkipWithError("the player's window did not show");
      return;
    }
    xdotool("mousemove --window " + window + " 100 100 click 1");  // plays
    for (int round = 0; round < 3; ++round) {
      for (const bool large : {false, true}) {
        const std::string size = large ? "1920 1080" : "600 400";
        xdotool("windowsize " + window + " " + size);
        std::this_thread::sleep_for(settle);
        if (taliro::test::windowGeometry(window).width != (large ? 1920 : 600)) {
          state.SkipWithError("the window did not take its size");
          return;
        }
        const double start = cpuSeconds(player.pid());
        std::this_thread::sleep_for(stretch);
        (large ? big : small) += cpuSeconds(player.pid()) - start;
      }
    }
  }
  state.counters["cpu_share_600x400"] = small / (3 * 4.0 * static_cast<double>(state.iterations()));
  state.counters["cpu_share_1920x1080"] = big / (3 * 4.0 * static_cast<double>(state.iterations()));
  state.counters["big_over_small"] = big / small;
}

}  // namespace

BENCHMARK(pixelsSentPerFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(playerCpuByWindowSize)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
