#pragma once
// The password window, loaded modally when a recording carries a viewing password.
#include "runtime/definitions.h"
#include "runtime/text_units.h"
#include "runtime/window.h"

namespace taliro::ui {

extern const runtime::WindowDef passwordWindowDef;

// Typed handles of the units, named for what each is: the box the password is typed in, the button that
// submits it and the label beside the box.
runtime::TextUnit& passwordBox();
runtime::TextUnit& watchButton();
runtime::TextUnit& passwordLabel();

}  // namespace taliro::ui
