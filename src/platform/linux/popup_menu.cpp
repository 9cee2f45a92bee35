#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>

#include <vector>

#include "platform/toolkit.h"

namespace taliro::platform {

int popUpMenu(const std::vector<std::string>& captionsUtf8, int screenX, int screenY) {
  // A separator line is drawn under the item before it; a leading "-" has no item to hang on.
  std::vector<Fl_Menu_Item> items;
  std::vector<int> itemIndex;
  for (std::size_t i = 0; i < captionsUtf8.size(); ++i) {
    if (captionsUtf8[i] == "-") {
      if (!items.empty()) items.back().flags |= FL_MENU_DIVIDER;
      continue;
    }
    Fl_Menu_Item item{};
    item.text = captionsUtf8[i].c_str();
    item.labelsize_ = FL_NORMAL_SIZE;
    items.push_back(item);
    itemIndex.push_back(static_cast<int>(i));
  }
  if (items.empty()) return -1;
  items.push_back(Fl_Menu_Item{});
  // popup() places the menu relative to the current window's client area.
  int originX = 0, originY = 0;
  if (Fl_Window* window = Fl_Window::current()) {
    originX = window->x_root();
    originY = window->y_root();
  }
  const Fl_Menu_Item* chosen = items.data()->popup(screenX - originX, screenY - originY);
  if (chosen == nullptr) return -1;
  return itemIndex[static_cast<std::size_t>(chosen - items.data())];
}

}  // namespace taliro::platform
