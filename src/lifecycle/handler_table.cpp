#include "lifecycle/handler_table.h"

#include "lifecycle/main_window_events.h"
#include "playback/pointer_actions.h"
#include "recording/password_gate.h"
#include "runtime/handler_dispatch.h"
#include "ui/handler_ids.h"

namespace taliro::lifecycle {
namespace {

void dispatch(runtime::HandlerId handler, const runtime::EventArgs& /*args*/) {
  switch (handler) {
    case ui::onMainWindowCreated: onMainWindowCreated(); break;
    case ui::onWatchClicked: recording::onWatchClicked(); break;
    case ui::onPanelRightUp: playback::onPanelRightUp(); break;
    default: break;  // operations not built yet stay unbound
  }
}

}  // namespace

void installHandlerTable() { runtime::setHandlerDispatcher(dispatch); }

}  // namespace taliro::lifecycle
