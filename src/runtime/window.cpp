/*
 * Turns a window definition into a peer, units and menu items, and routes their events to
 * handlers. Peer callbacks and the units' own events both end in raiseUnitEvent, which searches
 * the definition's binding table by name and event kind. The window stores no size or position:
 * its outer geometry is computed from the peer's client area plus the frame measured at
 * construction. The definition is held by reference and must outlive the window.
 */
#include "runtime/window.h"

#include <algorithm>

#include "platform/gbk.h"
#include "runtime/draw_panel.h"
#include "runtime/geometry_rules.h"
#include "runtime/handler_dispatch.h"
#include "runtime/scroll_bar.h"
#include "runtime/text_units.h"
#include "runtime/timer.h"

namespace taliro::runtime {
namespace {

// Centres the outer rectangle, then takes the frame off to get the client area. For a 606x426
// window on a 1920x1080 screen at 0,0 the outer corner is 657,327; with a frame of left 8, top 51,
// width 16 and height 59 the client area is 590x367 at 665,378.
platform::Rectangle placedClientArea(const WindowDef& def, const platform::PeerFactory& peers,
                                     const platform::WindowFrame& frame) {
  const platform::Rectangle screen = peers.primaryScreen();
  const int outerLeft = screen.x + (screen.width - def.outerWidth) / 2;
  const int outerTop = screen.y + (screen.height - def.outerHeight) / 2;
  return {outerLeft + frame.left, outerTop + frame.top, def.outerWidth - frame.width,
          def.outerHeight - frame.height};
}

// Returns nullptr for kinds that are not units inside a window; createUnits skips those.
std::unique_ptr<Unit> createUnit(UnitHost& window, const UnitDef& def) {
  switch (def.kind) {
    case UnitKind::hScrollBar:
    case UnitKind::vScrollBar:
      return std::make_unique<ScrollBar>(window, def);
    case UnitKind::drawPanel:
      return std::make_unique<DrawPanel>(window, def);
    case UnitKind::timer:
      return std::make_unique<Timer>(window, def);
    case UnitKind::editBox:
    case UnitKind::label:
    case UnitKind::button:
      return std::make_unique<TextUnit>(window, def);
    case UnitKind::window:
    case UnitKind::menu:
      break;
  }
  return nullptr;
}

}  // namespace

Window::Window(const WindowDef& def, platform::PeerFactory& peers, CloseRequest onCloseRequest)
    : def_(def),
      onCloseRequest_(onCloseRequest),
      caption_(platform::gbk(def.caption)),
      frame_(peers.windowFrame(def.resizable)) {
  // The boxes of the frame are the window manager's to draw; the definition's wishes for them stay data.
  const platform::WindowStyle style{std::string(def.caption), placedClientArea(def, peers, frame_),
                                    def.resizable, def.escCloses};
  peer_ = peers.createWindowPeer(style, *this);
  // Must follow the creation of the peer, because unit constructors add their controls to it
  // through peer().
  createUnits();
}

void Window::createUnits() {
  for (const UnitDef& unitDef : def_.units) {
    if (auto unit = createUnit(*this, unitDef)) units_.push_back(std::move(unit));
  }
  for (const MenuItemDef& itemDef : def_.menu) menu_.push_back(std::make_unique<MenuItem>(*this, itemDef));
}

void Window::setCaption(std::string_view gbkCaption) {
  caption_ = Text(gbkCaption);
  peer_->setTitle(platform::gbkToUtf8(caption_));
}

// Reverses the frame offset applied in placedClientArea.
int Window::left() const {
  return peer_->clientArea().x - frame_.left;
}
int Window::top() const {
  return peer_->clientArea().y - frame_.top;
}
int Window::width() const {
  return peer_->clientArea().width + frame_.width;
}
int Window::height() const {
  return peer_->clientArea().height + frame_.height;
}

void Window::setWidth(long long value) {
  // The client area never goes below one pixel: a width of 10 with a frame of 16 would give -6 and
  // becomes 1. The other dimension is passed back as it is now.
  resizeClient(std::max(clampExtent(value) - frame_.width, 1), height() - frame_.height);
}

void Window::setHeight(long long value) {
  resizeClient(width() - frame_.width, std::max(clampExtent(value) - frame_.height, 1));
}

void Window::resizeClient(int width, int height) {
  peer_->resizeClient(width, height);
  raiseWindowEvent(EventKind::sizeChanged);
}

std::uintptr_t Window::nativeHandle() const {
  return peer_->nativeHandle();
}

bool Window::enabled() const {
  return peer_->enabled();
}
void Window::setEnabled(bool enabled) {
  peer_->setEnabled(enabled);
}

// The first match in definition order wins, so of several items with the same caption, such as
// separators, only the first can be reached.
MenuItem& Window::menuItem(std::string_view definitionCaptionUtf8) const {
  for (const auto& item : menu_) {
    if (item->definition().caption == definitionCaptionUtf8) return *item;
  }
  raiseFatalMessage(fatal_message::windowOrUnitMissing);
}

// The menu is a flat list in which the level gives the nesting. After a parent of level 0, items
// of level 1 are collected, those of level 2 are passed over as belonging to a sub-item, and the
// next item of level 0 ends the search. A parent that is not in this menu yields an empty list.
std::vector<MenuItem*> Window::subItemsOf(const MenuItem& parent) const {
  std::vector<MenuItem*> items;
  bool inside = false;
  for (const auto& item : menu_) {
    if (item.get() == &parent) {
      inside = true;
    } else if (inside) {
      if (item->definition().level <= parent.definition().level) break;
      if (item->definition().level == parent.definition().level + 1) items.push_back(item.get());
    }
  }
  return items;
}

void Window::raiseWindowEvent(EventKind event, const EventArgs& args) {
  raiseUnitEvent(def_.name, event, args);
}

void Window::raiseUnitEvent(std::string_view unitName, EventKind event, const EventArgs& args) const {
  // All matching bindings run, in table order; an event with no binding does nothing.
  for (const Binding& binding : def_.bindings) {
    if (binding.unit == unitName && binding.event == event) dispatchHandler(binding.handler, args);
  }
}

void Window::show() {
  peer_->show();
}

void Window::closeRequested() {
  // The owner's callback may destroy this window, as closeWindow does, so no member may be used
  // after this call.
  onCloseRequest_(def_);
}

void Window::clientResized(int, int) {
  raiseWindowEvent(EventKind::sizeChanged);
}

void Window::clientMoved(int, int) {
  raiseWindowEvent(EventKind::positionChanged);
}

void Window::wheelTurned(int rotation, platform::Modifiers modifiers) {
  raiseWindowEvent(
      EventKind::wheelScrolled,
      {0, 0, modifierFlags(modifiers.ctrl, modifiers.shift, modifiers.alt), wheelSteps(rotation)});
}

}  // namespace taliro::runtime
