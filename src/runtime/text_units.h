#pragma once
#include "runtime/text.h"
#include "runtime/unit.h"

namespace taliro::runtime {

// Edit box, label and button: a text shown by the peer; the button reports clicks.
class TextUnit : public Unit, private platform::ControlListener {
 public:
  TextUnit(UnitHost& host, const UnitDef& def);

  // The edit box's content is what the user typed (the real characters of a password box), as GBK.
  Text text() const;
  void setText(std::string_view gbkText);

 private:
  void clicked() override;
  platform::TextPeer& control() const;
};

}  // namespace taliro::runtime
