#pragma once
#include <vector>

#include "runtime/menu_item.h"
#include "runtime/window.h"

namespace taliro::runtime {

// The items such a pop-up shows, in their order: the visible sub-items, separators included.
std::vector<const MenuItem*> popUpItems(const Window& window, const MenuItem& parent);

// Shows the visible sub-items of a menu item as a pop-up at the pointer, 3 pixels right and down, and
// raises the selected event of the chosen item. The parent's own visibility does not matter.
void popUpSubItems(const Window& window, const MenuItem& parent);

}  // namespace taliro::runtime
