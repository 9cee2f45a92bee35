#include "playback/view_scrolling.h"

#include "core/number_conversion.h"
#include "ui/main_window.h"

namespace taliro::playback {

using core::toInt32;

void applyHorizontalScroll() {
  ui::mainPanel().setLeft(toInt32(0.0 - ui::horizontalScrollBar().position()));
}

void applyVerticalScroll() {
  ui::mainPanel().setTop(toInt32(0.0 - ui::verticalScrollBar().position()));
}

void scrollByWheel(int steps, int /*flags*/) {
  auto& bar = ui::verticalScrollBar();
  bar.setPosition(toInt32(static_cast<double>(bar.position()) - steps));
  applyVerticalScroll();
}

}  // namespace taliro::playback
