// The pop-up of "菜单" on the loaded main window: its items and their order, whatever the menu bar shows.
#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "runtime/popup_menu.h"
#include "runtime/window_registry.h"
#include "support/headless_runtime.h"
#include "ui/main_window.h"

namespace taliro::ui {
namespace {

std::vector<std::string> shownCaptions() {
  std::vector<std::string> captions;
  for (const runtime::MenuItem* item : runtime::popUpItems(mainWindow(), menuItem("菜单"))) {
    captions.push_back(platform::gbkToUtf8(item->caption()));
  }
  return captions;
}

TEST(PopUpItems, AreTheSubItemsOfTheMenuInOrder) {
  test::resetHeadlessRuntime();
  runtime::loadWindow(mainWindowDef);
  menuItem("菜单").setVisible(false);  // hidden from the menu bar, as at start-up
  EXPECT_EQ(shownCaptions(),
            (std::vector<std::string>{"播放", "停止", "-", "截图", "-", "800*600", "1280*800", "1600*900"}));
  menuItem("播放").setCaption(platform::gbk("暂停"));
  menuItem("截图").setVisible(false);
  EXPECT_EQ(shownCaptions(),
            (std::vector<std::string>{"暂停", "停止", "-", "-", "800*600", "1280*800", "1600*900"}));
  runtime::releaseAllWindows();
}

}  // namespace
}  // namespace taliro::ui
