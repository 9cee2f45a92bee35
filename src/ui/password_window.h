#pragma once
// The password window, loaded modally when a recording carries a viewing password.
#include "runtime/definitions.h"
#include "runtime/text_units.h"
#include "runtime/window.h"

namespace taliro::ui {

extern const runtime::WindowDef passwordWindowDef;

runtime::TextUnit& 编辑框1();
runtime::TextUnit& 按钮1();
runtime::TextUnit& 标签1();

}  // namespace taliro::ui
