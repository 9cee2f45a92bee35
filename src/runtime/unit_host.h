#pragma once
// What a unit needs of the window it lives in, and no more: the window's peer to add its control to, and
// the window's bindings to raise its events through. Units never see the Window, which creates them.
#include <string_view>

#include "platform/toolkit.h"
#include "runtime/definitions.h"
#include "runtime/event_arguments.h"

namespace taliro::runtime {

class UnitHost {
 public:
  virtual platform::WindowPeer& peer() const = 0;
  // Runs the handlers bound to this event of the unit (or menu item) of that name.
  virtual void raiseUnitEvent(std::string_view unitName, EventKind event, const EventArgs& args) const = 0;

 protected:
  ~UnitHost() = default;
};

}  // namespace taliro::runtime
