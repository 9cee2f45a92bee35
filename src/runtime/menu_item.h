/*
 * Keeps a menu item's changeable caption and visibility beside its constant definition, which
 * stays as written.
 */
#pragma once
#include <string_view>

#include "runtime/definitions.h"
#include "runtime/text.h"

namespace taliro::runtime {

class UnitHost;

// One item of a window's menu tree. Captions are GBK; "-" makes a separator.
class MenuItem {
 public:
  MenuItem(UnitHost& host, const MenuItemDef& def);

  const MenuItemDef& definition() const { return def_; }
  const Text& caption() const { return caption_; }
  void setCaption(std::string_view gbkCaption) { caption_ = Text(gbkCaption); }
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  bool enabled() const { return enabled_; }
  // Tests the current caption, so setCaption can turn an item into a separator or back.
  bool isSeparator() const { return caption_ == "-"; }

  void select() const;

 private:
  // Host and definition are held by reference and must outlive the item.
  UnitHost& host_;
  const MenuItemDef& def_;
  Text caption_;
  bool visible_;
  bool enabled_;
};

}  // namespace taliro::runtime
