// The two window definitions as data: names and ids unique, parents and bindings pointing at real units.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "ui/handler_ids.h"
#include "ui/main_window.h"
#include "ui/password_window.h"

namespace taliro::ui {
namespace {

// Checks one window in passes whose order matters: all unit names are collected before parents are
// looked up, so a unit may name a parent defined after it. The window, its units and its menu
// items share one set of ids, so a menu id equal to a unit id also fails.
void expectConsistent(const runtime::WindowDef& def) {
  std::set<std::string_view> names{def.name};
  std::set<std::uint32_t> ids{def.id, def.unitId};
  for (const auto& unit : def.units) {
    EXPECT_TRUE(names.insert(unit.name).second) << "unit name twice: " << unit.name;
    EXPECT_TRUE(ids.insert(unit.id).second) << "id twice: " << unit.id;
  }
  for (const auto& unit : def.units) {
    if (!unit.parent.empty()) {
      EXPECT_TRUE(names.count(unit.parent)) << unit.name << " has no parent " << unit.parent;
    }
  }
  std::set<std::string_view> captions;
  for (const auto& item : def.menu) {
    EXPECT_TRUE(ids.insert(item.id).second) << "menu id twice: " << item.id;
    // Separators repeat the caption "-", so they are exempt from uniqueness, though their ids are
    // not.
    if (item.caption != "-") {
      EXPECT_TRUE(captions.insert(item.caption).second) << item.caption;
    }
  }
  // A binding names its target by unit name, window name or menu caption, and its handler must lie
  // between 0 and handlerCount - 1.
  for (const auto& binding : def.bindings) {
    EXPECT_TRUE(names.count(binding.unit) || captions.count(binding.unit))
        << "binding to nothing: " << binding.unit;
    EXPECT_GE(binding.handler, 0);
    EXPECT_LT(binding.handler, handlerCount);
  }
}

TEST(WindowDefinitions, AreConsistent) {
  expectConsistent(mainWindowDef);
  expectConsistent(passwordWindowDef);
}

TEST(WindowDefinitions, MenuTreeInOrder) {
  std::vector<std::string_view> captions;
  for (const auto& item : mainWindowDef.menu) captions.push_back(item.caption);
  const std::vector<std::string_view> expected{"菜单", "播放",    "停止",     "-",       "截图",
                                               "-",    "800*600", "1280*800", "1600*900"};
  EXPECT_EQ(captions, expected);
  // The menu is a flat list whose levels make the tree: the first entry is the top, and the eight
  // after it are its sub-items.
  EXPECT_EQ(mainWindowDef.menu[0].level, 0);
  for (std::size_t i = 1; i < mainWindowDef.menu.size(); ++i) EXPECT_EQ(mainWindowDef.menu[i].level, 1);
}

}  // namespace
}  // namespace taliro::ui
