#include "runtime/draw_panel.h"

#include <algorithm>

#include "core/panel_look.h"
#include "graphics/bmp_encoder.h"
#include "graphics/drawing.h"
#include "graphics/picture_format.h"
#include "runtime/event_arguments.h"
#include "runtime/runtime_error.h"
#include "runtime/unit_host.h"

namespace taliro::runtime {

DrawPanel::DrawPanel(UnitHost& host, const UnitDef& def)
    : Unit(host, def),
      settings_(def.drawPanel),
      textColour_(def.drawPanel.textColour),
      textBackground_(def.drawPanel.textBackground),
      characterHeight_(def.drawPanel.characterHeight) {
  attachPeer(host.peer().addControl(platform::ControlKind::drawPanel, {left(), top(), width(), height()}, {},
                                    *this));
}

platform::DrawPanelPeer& DrawPanel::panelPeer() const {
  return static_cast<platform::DrawPanelPeer&>(*peer());
}

graphics::Picture& DrawPanel::raster() {
  // The size test catches a raster that no longer matches the panel, so callers can draw without
  // checking; a reference kept from an earlier call may see its pixels replaced.
  if (raster_.width() != width() || raster_.height() != height() || raster_.empty()) resizeRaster();
  return raster_;
}

void DrawPanel::resizeRaster() {
  auto grown = graphics::Picture::create(width(), height(), core::initialPanelLook.background,
                                         graphics::maxPanelPixels);
  if (!grown) raiseAllocationFailure(std::int64_t{width()} * height() * 4);
  // What was drawn before stays where it was, as far as it still fits.
  if (!raster_.empty()) graphics::drawPicture(*grown, raster_, 0, 0);
  raster_ = std::move(*grown);
  showRaster();
}

void DrawPanel::showRaster() {
  panelPeer().setImage({raster_.pixels().data(), raster_.width(), raster_.height()});
}

// Cuts the rectangle to the raster, edge by edge, in 64 bits. On a raster 100 wide, x = -10 with
// width 50 becomes left 0 and right 40, so 40 columns are sent; a rectangle wholly outside
// collapses to nothing and is not sent.
void DrawPanel::rasterChanged(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
  const std::int64_t left = std::clamp<std::int64_t>(x, 0, raster_.width());
  const std::int64_t top = std::clamp<std::int64_t>(y, 0, raster_.height());
  const std::int64_t right = std::clamp<std::int64_t>(x + width, 0, raster_.width());
  const std::int64_t bottom = std::clamp<std::int64_t>(y + height, 0, raster_.height());
  if (right > left && bottom > top) {
    panelPeer().imageChanged({static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                              static_cast<int>(bottom - top)});
  }
}

void DrawPanel::geometryChanged() {
  Unit::geometryChanged();
  // A panel not yet drawn on stays without a raster here. Shrinking cuts off what no longer fits,
  // and growing again does not bring it back.
  if (!raster_.empty() && (raster_.width() != width() || raster_.height() != height())) resizeRaster();
}

void DrawPanel::pointer(const platform::PointerInput& input) {
  const platform::Modifiers& modifiers = input.modifiers;
  // A position of -1 reaches the handler as 65535, while the double-click rule gets the screen
  // position unwrapped.
  EventArgs args{pointerCoordinate(input.x), pointerCoordinate(input.y),
                 modifierFlags(modifiers.ctrl, modifiers.shift, modifiers.alt), 0};
  switch (input.action) {
    case platform::PointerAction::leftDown: {
      // The second press of a double-click arrives as the double-click only.
      const bool second = doubleClicks_.isDoubleClick({input.timeMs, input.screenX, input.screenY});
      raise(second ? EventKind::leftDoubleClick : EventKind::leftButtonDown, args);
      break;
    }
    case platform::PointerAction::rightUp:
      raise(EventKind::rightButtonUp, args);
      break;
  }
}

}  // namespace taliro::runtime

namespace taliro::runtime {

void DrawPanel::drawPictureData(ByteView data, std::int64_t x, std::int64_t y) {
  auto picture = graphics::decodePicture(graphics::asBytes(data));
  if (picture) drawPicture(*picture, x, y);
}

void DrawPanel::drawPicture(const graphics::Picture& picture, std::int64_t x, std::int64_t y) {
  // Drawing comes first because raster() may replace the raster, and rasterChanged clips against
  // its current size.
  graphics::drawPicture(raster(), picture, x, y);
  rasterChanged(x, y, picture.width(), picture.height());
}

void DrawPanel::drawPictureScaled(const graphics::Picture& picture, std::int64_t x, std::int64_t y,
                                  std::int64_t width, std::int64_t height) {
  graphics::drawPictureScaled(raster(), picture, x, y, width, height);
  rasterChanged(x, y, width, height);
}

int DrawPanel::dotsPerInch() const {
  return host().peer().dotsPerInch();
}

std::string DrawPanel::pictureAsBmp() {
  return graphics::encodeBmp24(graphics::rowsOf(raster()));
}

}  // namespace taliro::runtime
