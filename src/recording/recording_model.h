#pragma once
// The player's record of the loaded recording. The executable is a read-only memory map; the sections
// and the frame entries are views into it, read by the core. The loader prepares values on its own thread
// and hands each one to the UI thread, which is the only thread that touches this record.
#include <cstdint>

#include "core/frame_compositor.h"
#include "core/parsed_recording.h"
#include "platform/mapped_file.h"
#include "runtime/text.h"

namespace taliro::recording {

using runtime::ByteView;
using runtime::Text;

struct RecordingModel {
  platform::MappedFile selfImageMap;  // holds the bytes that selfImage and every view below point into
  ByteView selfImage;
  core::Sections sections;
  core::FrameEntries frames;
  std::int32_t frameCount = 0;
  std::int32_t frameWidth = 0;
  std::int32_t frameHeight = 0;
  std::int32_t framesPerSecond = 0;
  Text overlayCaption;
  Text linkAddress;
  Text enteredPassword;
  // Only composition draws on the panel, so the panel's raster less the pointer mark is the picture of
  // the last composed frame; the compositor keeps what the mark covered and puts it back first.
  core::FrameCompositor compositor;
  std::int32_t currentFrame = 0;
};

// The process-wide model; UI thread only.
RecordingModel& recordingModel();

// Releases what the model holds; the loader must have been stopped (stopLoader) before.
void releaseRecordingModel();

}  // namespace taliro::recording
