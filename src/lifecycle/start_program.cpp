#include "lifecycle/start_program.h"

#include <cfenv>

#include "lifecycle/external_commands.h"
#include "lifecycle/fatal_report.h"
#include "lifecycle/handler_table.h"
#include "platform/process.h"
#include "platform/toolkit_fonts.h"
#include "platform/ui_thread.h"
#include "recording/loader.h"
#include "recording/recording_model.h"
#include "runtime/program_end.h"
#include "runtime/window_registry.h"
#include "ui/main_window.h"

namespace taliro::lifecycle {

namespace {

// The end handler: the loader must not touch what is released.
void endRecording() {
  recording::stopLoader();
  recording::releaseRecordingModel();
}

}  // namespace

int startProgram() {
  installHandlerTable();
  runtime::setLibraryRelease(releaseExternalCommands);
  // Default environment: every floating-point exception masked, rounding to nearest.
  std::fesetenv(FE_DFL_ENV);
  runtime::setEndHandler(endRecording);
  runtime::loadWindow(ui::mainWindowDef);
  platform::runEventLoop();
  return 0;
}

int runPlayer() {
  platform::initUiThread();
  platform::prepareToolkit();
  installFatalReport();
  runtime::endProgram(startProgram());
  platform::waitForProcessEnd();  // the end was already under way; the process ends from there
}

}  // namespace taliro::lifecycle
