#pragma once
// The main window without a display, for tests of the loader and of composition: the test thread is the
// UI thread, so every hand-off of the loader runs inline, and fatal failures become exceptions.
#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "recording/recording_model.h"
#include "runtime/window_registry.h"
#include "support/headless_runtime.h"
#include "ui/main_window.h"

namespace taliro::recording {

class HeadlessMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetHeadlessRuntime();
    recordingModel() = RecordingModel{};
    runtime::loadWindow(ui::mainWindowDef);
  }
  void TearDown() override { runtime::releaseAllWindows(); }
};

}  // namespace taliro::recording
