#include "runtime/menu_item.h"

#include "platform/gbk.h"
#include "runtime/window.h"

namespace taliro::runtime {

MenuItem::MenuItem(Window& window, const MenuItemDef& def)
    : window_(window),
      def_(def),
      caption_(platform::gbk(def.caption)),
      visible_(def.visible),
      enabled_(def.enabled) {}

void MenuItem::select() const {
  window_.raiseMenuEvent(def_, EventKind::selected);
}

}  // namespace taliro::runtime
