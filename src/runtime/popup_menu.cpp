/*
 * Lists a menu item's visible sub-items, shows them at the pointer and raises the selection of the
 * one chosen.
 */
#include "runtime/popup_menu.h"

#include <string>
#include <vector>

#include "platform/gbk.h"
#include "platform/toolkit.h"

namespace taliro::runtime {

inline constexpr int popUpOffset = 3;

std::vector<const MenuItem*> popUpItems(const Window& window, const MenuItem& parent) {
  std::vector<const MenuItem*> shown;
  for (const MenuItem* item : window.subItemsOf(parent)) {
    if (item->visible()) shown.push_back(item);
  }
  return shown;
}

void popUpSubItems(const Window& window, const MenuItem& parent) {
  const std::vector<const MenuItem*> shown = popUpItems(window, parent);
  std::vector<std::string> captions;
  // Captions keep the order of shown, separators included, so the returned index fits both lists.
  // With A, a hidden B, a separator and C, index 2 is C.
  for (const MenuItem* item : shown) captions.push_back(platform::gbkToUtf8(item->caption()));
  const auto [x, y] = platform::pointerScreenPosition();
  const int chosen = platform::popUpMenu(captions, x + popUpOffset, y + popUpOffset);
  // A negative result means no item was chosen.
  if (chosen < 0) return;
  const MenuItem* item = shown[static_cast<std::size_t>(chosen)];
  if (!item->isSeparator()) item->select();
}

}  // namespace taliro::runtime
