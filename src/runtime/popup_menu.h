#pragma once
#include "runtime/menu_item.h"
#include "runtime/window.h"

namespace taliro::runtime {

// Shows the visible sub-items of a menu item as a pop-up at the pointer, 3 pixels right and down, and
// raises the selected event of the chosen item. The parent's own visibility does not matter.
void popUpSubItems(const Window& window, const MenuItem& parent);

}  // namespace taliro::runtime
