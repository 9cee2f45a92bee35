/*
 * Opens the link address that the loader left in the recording model, and does nothing while that
 * is empty.
 */
#include "playback/close_action.h"

#include "platform/default_handler.h"
#include "recording/recording_model.h"

namespace taliro::playback {

void onMainWindowDestroyed() {
  const auto& address = recording::recordingModel().linkAddress;
  if (!address.empty()) platform::openWithDefaultHandler(address);
}

}  // namespace taliro::playback
