#pragma once
// The main window without a display peer, bound to the playback handlers, with a recording put into the
// model the way the loader leaves it. The toolkit still asks the X server for the screen size, so the
// suite runs its own Xvfb.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/parsed_recording.h"
#include "graphics/picture.h"
#include "lifecycle/handler_table.h"
#include "platform/gbk.h"
#include "playback/playback_clock.h"
#include "playback/pointer_actions.h"
#include "playback/screenshot.h"
#include "playback/view_layout.h"
#include "playback/view_scrolling.h"
#include "playback/window_presets.h"
#include "recording/recording_model.h"
#include "runtime/handler_dispatch.h"
#include "runtime/window_registry.h"
#include "support/bmp_fixture.h"
#include "support/headless_runtime.h"
#include "support/xvfb_session.h"
#include "taliro/recording_writer.h"
#include "ui/handler_ids.h"
#include "ui/main_window.h"

namespace taliro::playback::test {

// The program's handler table, less the two handlers that reach out of the test process: reading the
// program's own file and starting the loader at creation, opening the web address at destruction.
inline void runPlaybackHandler(runtime::HandlerId handler, const runtime::EventArgs& args) {
  if (handler == ui::onMainWindowCreated || handler == ui::onMainWindowDestroyed) return;
  lifecycle::runHandler(handler, args);
}

// A frame that paints the whole frame area in one colour (0xRRGGBB), the pointer in the bottom-right.
inline tools::RecordedFrame solidFrame(std::int32_t width, std::int32_t height, std::uint32_t rgb) {
  return {{{1, taliro::test::solidBmp(width, height, rgb)}}, {width - 10, height - 10}};
}

class HeadlessPlayer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<taliro::test::XvfbSession>(); }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    taliro::test::resetHeadlessRuntime(runPlaybackHandler);
    recording::recordingModel() = recording::RecordingModel{};
    runtime::loadWindow(ui::mainWindowDef);
  }

  void TearDown() override {
    runtime::closeWindow(ui::mainWindowDef);
    recording::recordingModel() = recording::RecordingModel{};
  }

  // Header values and frame entries into the model, the panel sized to the frame.
  void loadRecording(const tools::RecordingHeader& header, const std::vector<tools::RecordedFrame>& frames) {
    pictures_ = tools::pictureSectionOf(frames);
    tileLists_ = tools::tileListSectionOf(frames);
    pointers_ = tools::pointerSectionOf(frames);
    auto& model = recording::recordingModel();
    model.frames =
        *core::readFrameEntries({.pictures = pictures_, .tileLists = tileLists_, .pointers = pointers_});
    model.frameCount = model.frames.frameCount();
    model.frameWidth = header.width;
    model.frameHeight = header.height;
    model.framesPerSecond = header.framesPerSecond;
    ui::mainPanel().setWidth(header.width);
    ui::mainPanel().setHeight(header.height);
  }

  static std::string playCaption() { return platform::gbk("播放"); }
  static std::string pauseCaption() { return platform::gbk("暂停"); }
  static const std::string& playItemCaption() { return ui::menuItem("播放").caption(); }

 private:
  inline static std::unique_ptr<taliro::test::XvfbSession> server_;
  std::string pictures_;  // the model's entries are views into these
  std::string tileLists_;
  std::string pointers_;
};

}  // namespace taliro::playback::test
