#include "runtime/draw_panel.h"

#include <algorithm>

#include "graphics/drawing.h"
#include "runtime/event_arguments.h"
#include "runtime/runtime_error.h"
#include "runtime/window.h"

namespace taliro::runtime {

DrawPanel::DrawPanel(Window& window, const UnitDef& def)
    : Unit(window, def),
      settings_(def.drawPanel),
      textColour_(def.drawPanel.textColour),
      textBackground_(def.drawPanel.textBackground),
      characterHeight_(def.drawPanel.characterHeight) {
  if (platform::WindowPeer* windowPeer = window.peer()) {
    attachPeer(windowPeer->addControl(platform::ControlKind::drawPanel, {left(), top(), width(), height()}, {}, *this));
  }
}

graphics::Picture& DrawPanel::raster() {
  if (raster_.width() != width() || raster_.height() != height() || raster_.empty()) resizeRaster();
  return raster_;
}

void DrawPanel::resizeRaster() {
  auto grown = graphics::Picture::create(width(), height(), panelBackground, graphics::maxPanelPixels);
  if (!grown) raiseAllocationFailure(std::int64_t{width()} * height() * 4);
  // What was drawn before stays where it was, as far as it still fits.
  if (!raster_.empty()) graphics::drawPicture(*grown, raster_, 0, 0);
  raster_ = std::move(*grown);
  showRaster();
}

void DrawPanel::showRaster() {
  if (auto* panel = static_cast<platform::DrawPanelPeer*>(peer())) {
    panel->setImage({raster_.pixels().data(), raster_.width(), raster_.height()});
  }
}

void DrawPanel::rasterChanged(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
  auto* panel = static_cast<platform::DrawPanelPeer*>(peer());
  if (panel == nullptr) return;
  const std::int64_t left = std::clamp<std::int64_t>(x, 0, raster_.width());
  const std::int64_t top = std::clamp<std::int64_t>(y, 0, raster_.height());
  const std::int64_t right = std::clamp<std::int64_t>(x + width, 0, raster_.width());
  const std::int64_t bottom = std::clamp<std::int64_t>(y + height, 0, raster_.height());
  if (right > left && bottom > top) {
    panel->imageChanged({static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                         static_cast<int>(bottom - top)});
  }
}

void DrawPanel::geometryChanged() {
  Unit::geometryChanged();
  if (!raster_.empty() && (raster_.width() != width() || raster_.height() != height())) resizeRaster();
}

void DrawPanel::pointer(platform::PointerAction action, int x, int y, platform::Modifiers modifiers) {
  EventArgs args{pointerCoordinate(x), pointerCoordinate(y),
                 modifierFlags(modifiers.ctrl, modifiers.shift, modifiers.alt), 0};
  switch (action) {
    case platform::PointerAction::leftDown: raise(EventKind::leftButtonDown, args); break;
    case platform::PointerAction::leftDoubleClick: raise(EventKind::leftDoubleClick, args); break;
    case platform::PointerAction::rightUp: raise(EventKind::rightButtonUp, args); break;
  }
}

}  // namespace taliro::runtime
