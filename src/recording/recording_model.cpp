#include "recording/recording_model.h"

#include "recording/loader.h"

namespace taliro::recording {

RecordingModel& recordingModel() {
  static RecordingModel model;
  return model;
}

void resetEntryLists() {
  RecordingModel& model = recordingModel();
  model.framePictures = {};
  model.frameTileLists = {};
  model.framePointers = {};
}

void releaseRecordingModel() {
  stopLoader();  // the loader must not touch what is released below
  RecordingModel& model = recordingModel();
  model.framePictures = {};
  model.tileSeparator = {};
  model.frameTileLists = {};
  model.framePointers = {};
  model.composedPicture = {};
  model.overlayCaption = {};
  model.selfImage = {};
  model.selfImageMap = {};
  model.frameSeparator = {};
  model.pictureSection = {};
  model.headerSection = {};
  model.tileListSection = {};
  model.pointerSection = {};
  model.enteredPassword = {};
  model.linkAddress = {};
}

}  // namespace taliro::recording
