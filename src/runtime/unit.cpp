/*
 * Keeps the clamped geometry that units share and forwards their events to the host under the
 * unit's name. Each setter stores its value first and then hands the whole rectangle to the peer,
 * so the control follows the stored numbers.
 */
#include "runtime/unit.h"

#include "runtime/geometry_rules.h"
#include "runtime/unit_host.h"

namespace taliro::runtime {

Unit::Unit(UnitHost& host, const UnitDef& def)
    : host_(host),
      def_(def),
      left_(clampOffset(def.left)),
      top_(clampOffset(def.top)),
      width_(clampExtent(def.width)),
      height_(clampExtent(def.height)) {}

void Unit::setLeft(long long value) {
  left_ = clampOffset(value);
  geometryChanged();
}
void Unit::setTop(long long value) {
  top_ = clampOffset(value);
  geometryChanged();
}
void Unit::setWidth(long long value) {
  width_ = clampExtent(value);
  geometryChanged();
}
void Unit::setHeight(long long value) {
  height_ = clampExtent(value);
  geometryChanged();
}

void Unit::raise(EventKind event, const EventArgs& args) const {
  host_.raiseUnitEvent(def_.name, event, args);
}

void Unit::attachPeer(std::unique_ptr<platform::ControlPeer> peer) {
  peer_ = std::move(peer);
}

void Unit::geometryChanged() {
  // A unit without a control, such as the timer, just keeps the numbers.
  if (peer_) peer_->setGeometry({left_, top_, width_, height_});
}

}  // namespace taliro::runtime
