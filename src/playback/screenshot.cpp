#include "playback/screenshot.h"

#include "platform/file_replace.h"
#include "platform/process.h"
#include "recording/recording_model.h"
#include "ui/main_window.h"

namespace taliro::playback {

std::string screenshotPath(std::string_view runDirectory, std::int32_t frameNumber) {
  std::string path(runDirectory);
  path += platform::pathSeparator;
  path += std::to_string(frameNumber);
  path += ".bmp";
  return path;
}

void saveScreenshot() {
  const std::string path = screenshotPath(platform::runDirectory(), recording::recordingModel().currentFrame);
  // An empty picture still leaves an empty file behind, as a failed capture always did.
  platform::replaceFile(path, ui::mainPanel().pictureAsBmp());
}

}  // namespace taliro::playback
