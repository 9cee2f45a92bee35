#include "recording/password_gate.h"

#include "core/password_rule.h"
#include "platform/message_box.h"
#include "recording/loader_hand_off.h"
#include "recording/recording_model.h"
#include "runtime/program_end.h"
#include "runtime/window_registry.h"
#include "ui/password_window.h"

namespace taliro::recording {

bool passwordGate(runtime::ByteView password) {
  runtime::loadWindowModal(ui::passwordWindowDef);
  bool matches = false;
  // A dropped hand-over compared nothing, so it must not lead to the wrong-password message.
  if (!handOverToUi([&] { matches = core::passwordMatches(password, recordingModel().enteredPassword); }))
    return false;
  if (matches) return true;
  platform::showMessageBox("错误", "密码错误", platform::BoxIcon::information);
  runtime::endProgram(0);
  return false;
}

void onWatchClicked() {
  recordingModel().enteredPassword = ui::passwordBox().text();
  runtime::requestClose(ui::passwordWindowDef);
}

}  // namespace taliro::recording
