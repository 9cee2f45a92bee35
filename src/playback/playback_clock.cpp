/*
 * Advances the recording by one frame per clock tick. The menu item's caption doubles as the
 * playing state, so every change of the timer's interval comes with a caption change. Both are
 * compared and set in GBK.
 */
#include "playback/playback_clock.h"

#include "core/tick_interval.h"
#include "platform/gbk.h"
#include "recording/frame_composition.h"
#include "recording/recording_model.h"
#include "ui/main_window.h"

namespace taliro::playback {
namespace {

runtime::MenuItem& playItem() {
  return ui::menuItem("播放");
}

const std::string& playCaption() {
  static const std::string caption = platform::gbk("播放");
  return caption;
}

const std::string& pauseCaption() {
  static const std::string caption = platform::gbk("暂停");
  return caption;
}

}  // namespace

void togglePlayback() {
  if (playItem().caption() == playCaption()) {
    ui::frameTimer().setInterval(core::tickInterval(recording::recordingModel().framesPerSecond));
    playItem().setCaption(pauseCaption());
  } else {
    // currentFrame is left alone, so the next start goes on from here.
    playItem().setCaption(playCaption());
    ui::frameTimer().setInterval(0);
  }
}

void stopPlayback() {
  ui::frameTimer().setInterval(0);
  recording::recordingModel().currentFrame = 0;
  playItem().setCaption(playCaption());
}

void onClockTick() {
  auto& model = recording::recordingModel();
  // Wraps like the 32-bit counter it is; a frame number never gets near the limit in practice.
  model.currentFrame = static_cast<std::int32_t>(static_cast<std::uint32_t>(model.currentFrame) + 1u);
  // The last number is still shown: with frameCount 3, ticks from 0 show 1, 2 and 3; the fourth
  // stops and resets to 0.
  if (model.currentFrame > model.frameCount) {
    stopPlayback();
  } else {
    recording::showFrame(model.currentFrame);
  }
}

}  // namespace taliro::playback
