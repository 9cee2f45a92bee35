#include "lifecycle/handler_table.h"

#include "lifecycle/main_window_events.h"
#include "playback/close_action.h"
#include "playback/playback_clock.h"
#include "playback/pointer_actions.h"
#include "playback/screenshot.h"
#include "playback/view_layout.h"
#include "playback/view_scrolling.h"
#include "playback/window_presets.h"
#include "recording/password_gate.h"
#include "runtime/handler_dispatch.h"
#include "ui/handler_ids.h"

namespace taliro::lifecycle {
namespace {

void applyPreset(playback::WindowPreset preset) {
  playback::applyWindowPreset(preset.width, preset.height);
}

void dispatch(runtime::HandlerId handler, const runtime::EventArgs& args) {
  switch (handler) {
    case ui::onMainWindowCreated:
      onMainWindowCreated();
      break;
    case ui::onWatchClicked:
      recording::onWatchClicked();
      break;
    case ui::onPanelRightUp:
      playback::onPanelRightUp();
      break;
    case ui::onPanelLeftDown:
      playback::onPanelLeftDown();
      break;
    case ui::onPanelDoubleClick:
      playback::onPanelDoubleClick();
      break;
    case ui::onClockTick:
      playback::onClockTick();
      break;
    case ui::togglePlayback:
      playback::togglePlayback();
      break;
    case ui::stopPlayback:
      playback::stopPlayback();
      break;
    case ui::saveScreenshot:
      playback::saveScreenshot();
      break;
    case ui::layoutView:
      playback::layoutView();
      break;
    case ui::applyHorizontalScroll:
      playback::applyHorizontalScroll();
      break;
    case ui::applyVerticalScroll:
      playback::applyVerticalScroll();
      break;
    case ui::scrollByWheel:
      playback::scrollByWheel(args.steps, args.flags);
      break;
    case ui::applyPreset800x600:
      applyPreset(playback::preset800x600);
      break;
    case ui::applyPreset1280x800:
      applyPreset(playback::preset1280x800);
      break;
    case ui::applyPreset1600x900:
      applyPreset(playback::preset1600x900);
      break;
    case ui::onMainWindowDestroyed:
      playback::onMainWindowDestroyed();
      break;
    default:
      break;  // operations not built yet stay unbound
  }
}

}  // namespace

void installHandlerTable() {
  runtime::setHandlerDispatcher(dispatch);
}

}  // namespace taliro::lifecycle
