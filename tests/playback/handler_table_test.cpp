// The program's handler table against the window definitions: every bound handler number has its entry,
// and each preset item of the pop-up menu sets the size its caption names.
#include <gtest/gtest.h>

#include <string>

#include "headless_player.h"
#include "lifecycle/handler_table.h"
#include "ui/password_window.h"

namespace taliro::playback::test {
namespace {

TEST(HandlerTable, EveryBoundHandlerHasItsEntry) {
  for (const runtime::WindowDef* def : {&ui::mainWindowDef, &ui::passwordWindowDef}) {
    for (const runtime::Binding& binding : def->bindings) {
      ASSERT_GE(binding.handler, 0) << binding.unit;
      ASSERT_LT(binding.handler, ui::handlerCount) << binding.unit;
      const lifecycle::HandlerEntry& entry =
          lifecycle::handlerTable[static_cast<std::size_t>(binding.handler)];
      EXPECT_EQ(entry.id, binding.handler) << binding.unit;
      EXPECT_NE(entry.run, nullptr) << binding.unit;
    }
  }
}

using HandlerTablePresets = HeadlessPlayer;

TEST_F(HandlerTablePresets, EachPresetItemSetsItsOwnSize) {
  int presets = 0;
  for (const runtime::MenuItemDef& item : ui::mainWindowDef.menu) {
    const std::size_t times = item.caption.find('*');
    if (times == std::string_view::npos) continue;
    const int width = std::stoi(std::string(item.caption.substr(0, times)));
    const int height = std::stoi(std::string(item.caption.substr(times + 1)));
    for (const runtime::Binding& binding : ui::mainWindowDef.bindings) {
      if (binding.unit != item.caption || binding.event != runtime::EventKind::selected) continue;
      ui::mainWindow().setWidth(606);  // a start-like size, so every preset is a real change
      ui::mainWindow().setHeight(426);
      lifecycle::runHandler(binding.handler, {});
      EXPECT_EQ(ui::mainWindow().width(), width) << item.caption;
      EXPECT_EQ(ui::mainWindow().height(), height) << item.caption;
      ++presets;
    }
  }
  EXPECT_EQ(presets, 3) << "the three preset items, each bound once";
}

}  // namespace
}  // namespace taliro::playback::test
