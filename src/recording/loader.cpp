#include "recording/loader.h"

#include <atomic>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/container_format.h"
#include "core/number_reading.h"
#include "core/opened_recording.h"
#include "platform/fatal.h"
#include "platform/gbk.h"
#include "platform/process.h"
#include "platform/ui_thread.h"
#include "recording/failure_report.h"
#include "recording/loader_hand_off.h"
#include "recording/password_gate.h"
#include "recording/recording_model.h"
#include "runtime/window_registry.h"
#include "ui/main_window.h"

namespace taliro::recording {
namespace {

std::atomic<bool> loaderRunning{false};

// The four sections, the first missing one being the index failure.
bool loadSections(const core::OpenedRecording& opened) {
  if (!opened.sections()) raiseFailure(*opened.headerFailure());
  return handOverToUi([&] { recordingModel().sections = *opened.sections(); });
}

// The header, field by field; each missing field is the index failure, after the earlier ones took effect.
bool loadHeader(const core::OpenedRecording& opened) {
  if (!opened.headerFields()) raiseFailure(*opened.headerFailure());
  const core::Header& fields = *opened.headerFields();
  const ByteView title = valueOrRaise(fields.field(core::titleField));
  if (!handOverToUi([&] {
        static const Text defaultTitle = platform::gbk("Taliro播放器");
        ui::mainWindow().setCaption(core::isAbsent(title) ? defaultTitle : title);
      }))
    return false;
  const ByteView caption = valueOrRaise(fields.field(core::captionField));
  if (!core::isAbsent(caption) && !handOverToUi([&] { recordingModel().overlayCaption = Text(caption); }))
    return false;
  const ByteView password = valueOrRaise(fields.field(core::passwordField));
  if (!core::isAbsent(password) && !passwordGate(password)) return false;
  const ByteView address = valueOrRaise(fields.field(core::addressField));
  if (!core::isAbsent(address) && !handOverToUi([&] { recordingModel().linkAddress = Text(address); }))
    return false;
  const std::int32_t width = core::readNumber(valueOrRaise(fields.field(core::frameWidthField)));
  if (!handOverToUi([&] { recordingModel().frameWidth = width; })) return false;
  const std::int32_t height = core::readNumber(valueOrRaise(fields.field(core::frameHeightField)));
  if (!handOverToUi([&] { recordingModel().frameHeight = height; })) return false;
  const std::int32_t rate = core::readNumber(valueOrRaise(fields.field(core::framesPerSecondField)));
  return handOverToUi([&] {
    recordingModel().framesPerSecond = rate;
    ui::mainPanel().setWidth(width);
    ui::mainPanel().setHeight(height);
  });
}

// The frame entries of the picture, tile-list and pointer sections, handed over together so that no
// frame can be composed before all three of its entries exist.
void loadFrameEntries(core::OpenedRecording& opened) {
  if (const std::optional<core::Failure> failure = opened.readFrames()) raiseFailure(*failure);
  core::FrameEntries frames = std::move(opened).frames();
  handOverToUi([&] {
    RecordingModel& model = recordingModel();
    model.frameCount = frames.frameCount();
    model.frames = std::move(frames);
  });
}

}  // namespace

void readOwnExecutable() {
  RecordingModel& model = recordingModel();
  // An own file that cannot be read leaves the map empty: the loader then finds no recording in it.
  if (auto map = platform::MappedFile::open(platform::ownExecutablePath()))
    model.selfImageMap = std::move(*map);
  model.selfImage = model.selfImageMap.bytes();
}

void startLoader() {
  loaderRunning.store(true);
  try {
    std::thread(loadRecording).detach();
  } catch (const std::system_error&) {
    // Nothing is reported: the window stays up with its design title and no recording is loaded.
    loaderRunning.store(false);
  }
}

void loadRecording() {
  // selfImage is written once before this thread starts and only read afterwards. The same pass that
  // cuts the sections finds the frame entries of the picture section, read after the header.
  core::OpenedRecording opened = core::OpenedRecording::of(recordingModel().selfImage);
  if (loadSections(opened) && loadHeader(opened)) loadFrameEntries(opened);
  loaderRunning.store(false);
  platform::postToUiThread([] {});  // wakes a UI thread that waits in stopLoader
}

void stopLoader() {
  dropLaterHandOvers();
  // A loader that is blocked on a hand-off (the end it asked for is one) or in a fatal report touches
  // nothing any more; otherwise its next hand-off is dropped and it returns.
  platform::runEventLoopUntil([] {
    return !loaderRunning.load() || platform::anotherThreadWaitsForUi() || platform::fatalReportUnderWay();
  });
}

}  // namespace taliro::recording
