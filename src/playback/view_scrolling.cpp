/*
 * Copies scroll bar positions to the draw panel, so position 120 puts its edge at -120. The wheel
 * moves the vertical bar first and the panel then follows the position read back.
 */
#include "playback/view_scrolling.h"

#include "core/number_conversion.h"
#include "ui/main_window.h"

namespace taliro::playback {

using core::toInt32;

void applyHorizontalScroll() {
  ui::画板1().setLeft(toInt32(0.0 - ui::横向滚动条1().position()));
}

void applyVerticalScroll() {
  ui::画板1().setTop(toInt32(0.0 - ui::纵向滚动条1().position()));
}

void scrollByWheel(int steps, int /*flags*/) {
  auto& bar = ui::纵向滚动条1();
  bar.setPosition(toInt32(static_cast<double>(bar.position()) - steps));
  applyVerticalScroll();
}

}  // namespace taliro::playback
