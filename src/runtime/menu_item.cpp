/*
 * Sets up a menu item from its definition and raises its selection through the host.
 */
#include "runtime/menu_item.h"

#include "platform/gbk.h"
#include "runtime/unit_host.h"

namespace taliro::runtime {

MenuItem::MenuItem(UnitHost& host, const MenuItemDef& def)
    : host_(host),
      def_(def),
      caption_(platform::gbk(def.caption)),
      visible_(def.visible),
      enabled_(def.enabled) {}

void MenuItem::select() const {
  // Uses the definition's caption, so setCaption does not change the event's name.
  host_.raiseUnitEvent(def_.caption, EventKind::selected, {});
}

}  // namespace taliro::runtime
