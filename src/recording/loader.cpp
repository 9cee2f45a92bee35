#include "recording/loader.h"

#include <atomic>
#include <thread>
#include <vector>

#include "platform/elf_image.h"
#include "platform/fatal.h"
#include "platform/gbk.h"
#include "platform/process.h"
#include "platform/ui_thread.h"
#include "recording/container_format.h"
#include "recording/entry_lists.h"
#include "recording/loader_hand_off.h"
#include "recording/number_reading.h"
#include "recording/password_gate.h"
#include "recording/recording_model.h"
#include "runtime/window_registry.h"
#include "ui/main_window.h"

namespace taliro::recording {
namespace {

std::atomic<bool> loaderStopping{false};
std::atomic<bool> loaderRunning{false};

// Everything behind the bare player in the program's own file.
ByteView recordingPart(ByteView selfImage) {
  return selfImage.substr(platform::bareImageLength(selfImage));
}

struct Sections {
  ByteView pictures;
  ByteView header;
  ByteView tileLists;
  ByteView pointers;
};

// Loader steps 2 and 3: the four sections, the first missing one being the index failure.
bool readSections(ByteView recording, Sections& sections) {
  const Pieces pieces = splitIntoPieces(recording, sectionMarker);
  sections.pictures = pieces.at(pictureSectionNumber);
  sections.header = pieces.at(headerSectionNumber);
  sections.tileLists = pieces.at(tileListSectionNumber);
  sections.pointers = pieces.at(pointerSectionNumber);
  return handOverToUi([&] {
    RecordingModel& model = recordingModel();
    model.pictureSection = sections.pictures;
    model.headerSection = sections.header;
    model.tileListSection = sections.tileLists;
    model.pointerSection = sections.pointers;
  });
}

bool isAbsent(ByteView field) {
  return field == absentMarker;
}

// The header, field by field; each missing field is the index failure, after the earlier ones took effect.
bool readHeader(ByteView headerSection) {
  const Pieces fields = fieldsOf(headerSection);
  const ByteView title = fields.at(titleField);
  if (!handOverToUi([&] {
        static const Text defaultTitle = platform::gbk("Taliro播放器");
        ui::mainWindow().setCaption(isAbsent(title) ? defaultTitle : title);
      }))
    return false;
  const ByteView caption = fields.at(captionField);
  if (!isAbsent(caption) && !handOverToUi([&] { recordingModel().overlayCaption = Text(caption); }))
    return false;
  const ByteView password = fields.at(passwordField);
  if (!isAbsent(password) && !passwordGate(password)) return false;
  const ByteView address = fields.at(addressField);
  if (!isAbsent(address) && !handOverToUi([&] { recordingModel().linkAddress = Text(address); }))
    return false;
  const std::int32_t width = readNumber(fields.at(frameWidthField));
  if (!handOverToUi([&] { recordingModel().frameWidth = width; })) return false;
  const std::int32_t height = readNumber(fields.at(frameHeightField));
  if (!handOverToUi([&] { recordingModel().frameHeight = height; })) return false;
  const std::int32_t rate = readNumber(fields.at(framesPerSecondField));
  return handOverToUi([&] {
    recordingModel().framesPerSecond = rate;
    ui::画板1().setWidth(width);
    ui::画板1().setHeight(height);
  });
}

// Loader steps 5 to 7: the frame entries of the three sections, handed over together so that no frame
// can be composed before all three of its entries exist.
void readFrameEntries(const Sections& sections) {
  Pieces pictures = splitIntoPieces(sections.pictures, frameSeparator);
  Pieces tileLists = splitIntoPieces(sections.tileLists, frameSeparator);
  Pieces pointers = splitIntoPieces(sections.pointers, frameSeparator);
  handOverToUi([&] {
    RecordingModel& model = recordingModel();
    model.frameCount = pictures.count();
    model.framePictures = std::move(pictures);
    model.frameTileLists = std::move(tileLists);
    model.framePointers = std::move(pointers);
  });
}

}  // namespace

bool handOverToUi(const std::function<void()>& work) {
  bool ran = false;
  platform::runOnUiThread([&] {
    // Once the main window is closed the program is ending: what the loader brings is of no use then, and
    // touching the window would be a fault.
    if (loaderStopping.load() || runtime::findWindow(ui::mainWindowDef) == nullptr) return;
    work();
    ran = true;
  });
  return ran;
}

void readOwnExecutable() {
  RecordingModel& model = recordingModel();
  model.selfImageMap = platform::MappedFile::open(platform::ownExecutablePath());
  model.selfImage = model.selfImageMap.bytes();
}

void prepareSeparatorsAndStartLoader() {
  RecordingModel& model = recordingModel();
  model.tileSeparator = tileSeparator;
  model.frameSeparator = frameSeparator;
  loaderRunning.store(true);
  std::thread(loadRecording).detach();
}

void loadRecording() {
  // selfImage is written once before this thread starts and only read afterwards.
  const ByteView recording = recordingPart(recordingModel().selfImage);
  Sections sections;
  if (readSections(recording, sections) && readHeader(sections.header)) readFrameEntries(sections);
  loaderRunning.store(false);
  platform::postToUiThread([] {});  // wakes a UI thread that waits in stopLoader
}

void stopLoader() {
  loaderStopping.store(true);
  // A loader that is blocked on a hand-off (the end it asked for is one) or in a fatal report touches
  // nothing any more; otherwise its next hand-off is dropped and it returns.
  platform::runEventLoopUntil([] {
    return !loaderRunning.load() || platform::anotherThreadWaitsForUi() || platform::fatalReportUnderWay();
  });
}

}  // namespace taliro::recording
