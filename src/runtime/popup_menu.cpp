#include "runtime/popup_menu.h"

#include <string>
#include <vector>

#include "platform/gbk.h"
#include "platform/toolkit.h"

namespace taliro::runtime {

inline constexpr int popUpOffset = 3;

void popUpSubItems(const Window& window, const MenuItem& parent) {
  std::vector<const MenuItem*> shown;
  std::vector<std::string> captions;
  for (const MenuItem* item : window.subItemsOf(parent)) {
    if (!item->visible()) continue;
    shown.push_back(item);
    captions.push_back(platform::gbkToUtf8(item->caption()));
  }
  const auto [x, y] = platform::pointerScreenPosition();
  const int chosen = platform::popUpMenu(captions, x + popUpOffset, y + popUpOffset);
  if (chosen >= 0 && !shown[static_cast<std::size_t>(chosen)]->isSeparator())
    shown[static_cast<std::size_t>(chosen)]->select();
}

}  // namespace taliro::runtime
