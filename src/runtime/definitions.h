#pragma once
// Window definitions are data: plain constexpr structs that the runtime turns into live windows. The two
// windows of the player are instances of these in src/ui/.
#include <cstdint>
#include <span>
#include <string_view>

#include "core/panel_look.h"

namespace taliro::runtime {

enum class UnitKind { window, menu, drawPanel, hScrollBar, vScrollBar, timer, editBox, label, button };

enum class EventKind {
  creationFinished,
  positionChanged,
  sizeChanged,
  aboutToBeDestroyed,
  wheelScrolled,
  scrollPositionChanged,
  tick,
  selected,
  leftButtonDown,
  leftDoubleClick,
  rightButtonUp,
  clicked,
};

// Handlers are named by number; the program registers what each number runs (see handler_dispatch.h).
using HandlerId = int;

struct Binding {
  std::string_view unit;  // unit name, or the window's own name
  EventKind event;
  HandlerId handler;
};

struct ScrollBarSettings {
  int minimum = 1;
  int maximum = 100;
  int pageStep = 10;
  int lineStep = 1;
  int position = 1;
};

using DrawPanelSettings = core::PanelTextSettings;

struct UnitDef {
  std::string_view name;
  UnitKind kind;
  std::uint32_t id;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::string_view parent;  // empty: the window itself
  bool visible = true;
  bool tabStop = false;
  std::string_view caption;  // button and label captions
  bool passwordInput = false;
  ScrollBarSettings scrollBar;
  DrawPanelSettings drawPanel;
  int interval = 0;  // timers
};

struct MenuItemDef {
  std::string_view caption;  // "-" is a separator
  int level;
  std::uint32_t id;
  bool visible = true;
  bool enabled = true;
};

enum class Placement { centredOnScreen };

struct WindowDef {
  std::string_view name;
  std::uint32_t id;
  std::uint32_t unitId;
  std::string_view caption;
  int outerWidth;
  int outerHeight;
  Placement placement;
  bool resizable;
  bool minimizeBox;
  bool maximizeBox;
  bool escCloses;
  std::span<const UnitDef> units;
  std::span<const MenuItemDef> menu;
  std::span<const Binding> bindings;
};

}  // namespace taliro::runtime
