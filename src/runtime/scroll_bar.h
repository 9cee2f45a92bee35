#pragma once
#include "runtime/scroll_bar_model.h"
#include "runtime/unit.h"

namespace taliro::runtime {

// A horizontal or vertical scroll bar: user requests go through the model and raise position changed only
// when the position moves; property writes raise nothing.
class ScrollBar : public Unit, private platform::ControlListener {
 public:
  ScrollBar(UnitHost& host, const UnitDef& def);

  int position() const { return model_.position(); }
  int minimum() const { return model_.minimum(); }
  int maximum() const { return model_.maximum(); }
  void setPosition(long long value);
  void setMinimum(long long value);
  void setMaximum(long long value);

  // What the user's mouse asks for; public so that tests can drive the rule without a pointer.
  void request(ScrollRequest kind, int thumbValue = 0);

 private:
  void scroll(platform::ScrollPart part, int thumbValue) override;
  void showThumb();

  ScrollBarModel model_;
};

}  // namespace taliro::runtime
