#pragma once
// The password window's controls: an edit box (plain or masked), a label and a push button.
#include <memory>

#include "platform/toolkit.h"

namespace taliro::platform {

std::unique_ptr<ControlPeer> createTextControl(ControlKind kind, const Rectangle& geometry,
                                               std::string_view captionUtf8, ControlListener& listener);

}  // namespace taliro::platform
