#pragma once
// The one record of the loaded recording. The executable is a read-only memory map; the sections and the
// frame entries are views into it. The loader prepares values on its own thread and hands each one to
// the UI thread, which is the only thread that touches this record.
#include <cstdint>

#include "graphics/drawing.h"
#include "platform/mapped_file.h"
#include "runtime/list.h"
#include "runtime/text.h"

namespace taliro::recording {

using runtime::ByteView;
using runtime::Text;

// The panel's picture after the tiles, caption and counter of the last composed frame. Only composition
// draws on the panel, so that picture is the panel's own raster less the pointer mark; what the mark
// covered is kept here and put back as the next frame's base, instead of copying the whole frame.
struct ComposedPicture {
  bool taken = false;
  graphics::SavedArea underPointer;
};

struct RecordingModel {
  platform::MappedFile selfImageMap;  // holds the bytes that selfImage and every view below point into
  ByteView selfImage;
  ByteView tileSeparator;
  ByteView frameSeparator;
  ByteView pictureSection;
  ByteView headerSection;
  ByteView tileListSection;
  ByteView pointerSection;
  runtime::List<ByteView> framePictures;
  runtime::List<ByteView> frameTileLists;
  runtime::List<ByteView> framePointers;
  std::int32_t frameCount = 0;
  std::int32_t frameWidth = 0;
  std::int32_t frameHeight = 0;
  std::int32_t framesPerSecond = 0;
  Text overlayCaption;
  Text linkAddress;
  Text enteredPassword;
  ComposedPicture composedPicture;
  std::int32_t currentFrame = 0;
};

// The process-wide model; UI thread only.
RecordingModel& recordingModel();

// Start-up: the three entry lists become empty lists.
void resetEntryLists();

// The end handler: stops the loader if it still runs, then releases what the model holds.
void releaseRecordingModel();

}  // namespace taliro::recording
