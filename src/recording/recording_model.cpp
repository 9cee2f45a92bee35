/*
 * Holds the one recording model, built on the first call, and empties it at the program's end.
 */
#include "recording/recording_model.h"

namespace taliro::recording {

RecordingModel& recordingModel() {
  static RecordingModel model;
  return model;
}

void releaseRecordingModel() {
  RecordingModel& model = recordingModel();
  // The counts, sizes and current frame number keep their values.
  model.frames = {};
  model.compositor = {};
  model.overlayCaption = {};
  model.selfImage = {};
  model.selfImageMap = {};
  model.sections = {};
  model.enteredPassword = {};
  model.linkAddress = {};
}

}  // namespace taliro::recording
