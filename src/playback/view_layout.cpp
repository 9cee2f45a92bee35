#include "playback/view_layout.h"

#include "core/number_conversion.h"
#include "recording/recording_model.h"
#include "ui/main_window.h"

namespace taliro::playback {
namespace {

using core::toInt32;

// Each step reads the window's size afresh: a write may have resized something in between.
int outerWidth() {
  return ui::mainWindow().width();
}
int outerHeight() {
  return ui::mainWindow().height();
}

}  // namespace

std::int32_t scrollMaximum(std::int32_t frameExtent, std::int32_t windowExtent) {
  return toInt32(static_cast<double>(frameExtent) - windowExtent + scrollSlack);
}

void layoutView() {
  auto& horizontal = ui::horizontalScrollBar();
  auto& vertical = ui::verticalScrollBar();
  horizontal.setTop(toInt32(outerHeight() - static_cast<double>(horizontalBarFromBottom)));
  horizontal.setWidth(toInt32(outerWidth() - static_cast<double>(horizontalBarWidthLess)));
  vertical.setHeight(toInt32(outerHeight() - static_cast<double>(verticalBarHeightLess)));
  // The vertical bar starts where the horizontal one ends, as the bar itself reports it after clamping.
  vertical.setLeft(horizontal.width());
  const auto& model = recording::recordingModel();
  horizontal.setMaximum(scrollMaximum(model.frameWidth, outerWidth()));
  vertical.setMaximum(scrollMaximum(model.frameHeight, outerHeight()));
}

}  // namespace taliro::playback
