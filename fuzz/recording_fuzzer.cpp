// A whole recording behind a tiny player, loaded and played without a display: the input is everything
// behind the bare player, the loader reads it as the player would, then every frame (at most
// maxComposedFrames) is composed onto the draw panel's raster. The fatal report becomes an exception, so
// a missing section, field or entry ends the run cleanly, as the process would end.
//
// Limits of the harness, so that one run stays within libFuzzer's -rss_limit_mb:
// - the draw panel is held to maxPanelSide pixels a side; the frame size of the header stays as read, so
//   tiles still land anywhere in the 32-bit range and composition must clip them;
// - a password other than "<no>" is replaced by "<no>" before loading: the password window would wait
//   for a user (the gate itself has its own tests).
#include <algorithm>
#include <string>

#include "core/byte_splitting.h"
#include "core/container_format.h"
#include "core/text_splitting.h"
#include "fuzz_support.h"
#include "platform/gbk.h"
#include "platform/ui_thread.h"
#include "recording/frame_composition.h"
#include "recording/loader.h"
#include "recording/recording_model.h"
#include "runtime/window_registry.h"
#include "support/fake_peers.h"
#include "support/fatal_capture.h"
#include "ui/main_window.h"

namespace {

using namespace taliro;

constexpr std::int32_t maxComposedFrames = 64;
constexpr long long maxPanelSide = 1024;

// The recording with its password field, if it has one, replaced by the absent marker.
std::string withoutPassword(std::string_view recording) {
  const auto sections = core::splitBytes(recording, core::sectionMarker);
  if (sections.size() < core::headerSectionNumber) return std::string(recording);
  const auto fields = core::splitText(platform::textOf(sections[core::headerSectionNumber - 1]));
  if (fields.size() < core::passwordField) return std::string(recording);
  const std::string_view password = fields[core::passwordField - 1];
  if (password == core::absentMarker) return std::string(recording);
  const std::size_t at = static_cast<std::size_t>(password.data() - recording.data());
  std::string out(recording);
  out.replace(at, password.size(), core::absentMarker);
  return out;
}

void prepareHeadlessPlayer() {
  static const bool prepared = [] {
    platform::initUiThread();
    runtime::setPeerFactory(test::fakePeers());
    test::captureFatalFailures();
    return true;
  }();
  (void)prepared;
  runtime::releaseAllWindows();
  recording::recordingModel() = recording::RecordingModel{};
  runtime::loadWindow(ui::mainWindowDef);
}

bool load(const std::string& image) {
  recording::RecordingModel& model = recording::recordingModel();
  model.selfImage = image;
  try {
    recording::loadRecording();
  } catch (const test::FatalFailure&) {
    return false;
  }
  // The loader posts a wake-up for the UI thread as it ends; no event loop runs here, so handle it now,
  // before the toolkit's queue of posted work fills up over many runs.
  int rounds = 0;
  platform::runEventLoopUntil([&] { return rounds++ > 0; }, 1.0);
  return true;
}

// Frame numbers outside 1 to frameCount are index failures, never a drawing.
void requireIndexFailure(std::int32_t n, int errorNumber) {
  try {
    recording::showFrame(n);
  } catch (const test::FatalFailure& failure) {
    fuzz::require(failure.errorNumber == errorNumber, "the index failure has its number");
    return;
  }
  fuzz::fail("a frame outside the recording is an index failure");
}

void play() {
  runtime::DrawPanel& panel = ui::mainPanel();
  panel.setWidth(std::min<long long>(panel.width(), maxPanelSide));
  panel.setHeight(std::min<long long>(panel.height(), maxPanelSide));
  const std::int32_t frameCount = recording::recordingModel().frameCount;
  for (std::int32_t n = 1; n <= std::min(frameCount, maxComposedFrames); ++n) {
    try {
      recording::showFrame(n);
    } catch (const test::FatalFailure&) {
      return;  // a missing entry: the player would have ended here
    }
    fuzz::require(panel.raster().width() == panel.width() && panel.raster().height() == panel.height(),
                  "the raster keeps the panel's size");
  }
  requireIndexFailure(0, 4);
  requireIndexFailure(frameCount + 1, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string player = fuzz::tinyPlayer();
  prepareHeadlessPlayer();
  const std::string image = player + withoutPassword(fuzz::textOf(data, size));
  if (load(image)) play();
  runtime::releaseAllWindows();
  recording::recordingModel() = recording::RecordingModel{};
  return 0;
}
