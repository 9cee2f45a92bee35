#pragma once
// A live window built from its definition: it owns its units by name and its menu items in order, raises
// their events through the binding table, and mirrors its own caption and geometry on its peer.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/toolkit.h"
#include "runtime/definitions.h"
#include "runtime/event_arguments.h"
#include "runtime/menu_item.h"
#include "runtime/runtime_error.h"
#include "runtime/text.h"
#include "runtime/unit.h"
#include "runtime/unit_host.h"

namespace taliro::runtime {

class Window : public UnitHost, private platform::WindowListener {
 public:
  // What the owner of the window does when the user asks to close it (close box, Esc).
  using CloseRequest = void (*)(const WindowDef& def);

  // The peer comes from peers: the toolkit's on the display, a stand-in in tests.
  Window(const WindowDef& def, platform::PeerFactory& peers, CloseRequest onCloseRequest);
  ~Window() override = default;

  const WindowDef& definition() const { return def_; }
  platform::WindowPeer& peer() const override { return *peer_; }

  const Text& caption() const { return caption_; }
  void setCaption(std::string_view gbkCaption);

  // The window's outer geometry: client area plus the frame the platform reports.
  int left() const;
  int top() const;
  int width() const;
  int height() const;
  // Each write resizes at once and raises size changed before it returns; the top-left corner stays.
  void setWidth(long long value);
  void setHeight(long long value);

  std::uintptr_t nativeHandle() const;
  bool enabled() const;
  void setEnabled(bool enabled);

  template <class UnitType>
  UnitType& unit(std::string_view name) const {
    for (const auto& candidate : units_) {
      if (candidate->name() == name) {
        if (auto* typed = dynamic_cast<UnitType*>(candidate.get())) return *typed;
      }
    }
    raiseFatalMessage(fatal_message::windowOrUnitMissing);
  }

  // Menu items are found by the caption of their definition, which stays while the shown caption changes.
  MenuItem& menuItem(std::string_view definitionCaptionUtf8) const;
  std::vector<MenuItem*> subItemsOf(const MenuItem& parent) const;

  // The runtime's own event paths.
  void raiseWindowEvent(EventKind event, const EventArgs& args = {});
  void raiseUnitEvent(std::string_view unitName, EventKind event, const EventArgs& args) const override;
  void show();

 private:
  void createUnits();
  void resizeClient(int width, int height);
  void closeRequested() override;
  void clientResized(int width, int height) override;
  void clientMoved(int x, int y) override;
  void wheelTurned(int rotation, platform::Modifiers modifiers) override;

  const WindowDef& def_;
  CloseRequest onCloseRequest_;
  Text caption_;
  platform::WindowFrame frame_;
  std::unique_ptr<platform::WindowPeer> peer_;
  std::vector<std::unique_ptr<Unit>> units_;  // destroyed before the peer that holds their controls
  std::vector<std::unique_ptr<MenuItem>> menu_;
};

}  // namespace taliro::runtime
