#pragma once
// A live unit: its definition, its state in plain C++, and the peer that mirrors it on screen.
#include <memory>
#include <string_view>

#include "platform/toolkit.h"
#include "runtime/definitions.h"
#include "runtime/event_arguments.h"

namespace taliro::runtime {

class UnitHost;

class Unit {
 public:
  Unit(UnitHost& host, const UnitDef& def);
  virtual ~Unit() = default;
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;

  std::string_view name() const { return def_.name; }
  UnitKind kind() const { return def_.kind; }

  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Writes are clamped: sizes to 0..32627, positions to -32627..32627.
  void setLeft(long long value);
  void setTop(long long value);
  void setWidth(long long value);
  void setHeight(long long value);

 protected:
  void raise(EventKind event, const EventArgs& args = {}) const;
  void attachPeer(std::unique_ptr<platform::ControlPeer> peer);
  platform::ControlPeer* peer() const { return peer_.get(); }
  UnitHost& host() const { return host_; }
  virtual void geometryChanged();

 private:
  UnitHost& host_;
  const UnitDef& def_;
  int left_;
  int top_;
  int width_;
  int height_;
  std::unique_ptr<platform::ControlPeer> peer_;
};

}  // namespace taliro::runtime
