#pragma once
// The main window without a display peer, bound to the playback handlers, with a recording put into the
// model the way the loader leaves it. The toolkit still asks the X server for the screen size, so the
// suite runs its own Xvfb.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/picture.h"
#include "platform/gbk.h"
#include "playback/playback_clock.h"
#include "playback/pointer_actions.h"
#include "playback/screenshot.h"
#include "playback/view_layout.h"
#include "playback/view_scrolling.h"
#include "playback/window_presets.h"
#include "recording/byte_splitting.h"
#include "recording/container_format.h"
#include "recording/recording_model.h"
#include "runtime/handler_dispatch.h"
#include "runtime/window_registry.h"
#include "support/bmp_fixture.h"
#include "support/xvfb_session.h"
#include "taliro/recording_writer.h"
#include "ui/handler_ids.h"
#include "ui/main_window.h"

namespace taliro::playback::test {

// The bindings of the playback handlers, as the program's handler table makes them.
inline void dispatchPlaybackHandler(runtime::HandlerId handler, const runtime::EventArgs& args) {
  switch (handler) {
    case ui::layoutView:
      layoutView();
      break;
    case ui::applyHorizontalScroll:
      applyHorizontalScroll();
      break;
    case ui::applyVerticalScroll:
      applyVerticalScroll();
      break;
    case ui::scrollByWheel:
      scrollByWheel(args.steps, args.flags);
      break;
    case ui::onClockTick:
      onClockTick();
      break;
    case ui::togglePlayback:
      togglePlayback();
      break;
    case ui::stopPlayback:
      stopPlayback();
      break;
    case ui::saveScreenshot:
      saveScreenshot();
      break;
    case ui::applyPreset800x600:
      applyWindowPreset(800, 600);
      break;
    case ui::onPanelLeftDown:
      onPanelLeftDown();
      break;
    case ui::onPanelDoubleClick:
      onPanelDoubleClick();
      break;
    default:
      break;
  }
}

// A frame that paints the whole frame area in one colour (0xRRGGBB), the pointer in the bottom-right.
inline tools::RecordedFrame solidFrame(std::int32_t width, std::int32_t height, std::uint32_t rgb) {
  return {{{1, taliro::test::solidBmp(width, height, rgb)}}, width - 10, height - 10};
}

class HeadlessPlayer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<taliro::test::XvfbSession>(); }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    recording::recordingModel() = recording::RecordingModel{};
    runtime::setHeadless(true);
    runtime::setHandlerDispatcher(dispatchPlaybackHandler);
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
    model.tileSeparator = recording::tileSeparator;
    model.frameSeparator = recording::frameSeparator;
    model.framePictures =
        runtime::List<runtime::ByteView>(recording::splitBytes(pictures_, recording::frameSeparator));
    model.frameTileLists =
        runtime::List<runtime::ByteView>(recording::splitBytes(tileLists_, recording::frameSeparator));
    model.framePointers =
        runtime::List<runtime::ByteView>(recording::splitBytes(pointers_, recording::frameSeparator));
    model.frameCount = model.framePictures.count();
    model.frameWidth = header.width;
    model.frameHeight = header.height;
    model.framesPerSecond = header.framesPerSecond;
    ui::画板1().setWidth(header.width);
    ui::画板1().setHeight(header.height);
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
