/*
 * Shows a text through one peer type for three kinds of unit and keeps no copy of it: reads and
 * writes go to the control, converting between its UTF-8 and the runtime's GBK.
 */
#include "runtime/text_units.h"

#include "platform/gbk.h"
#include "runtime/unit_host.h"

namespace taliro::runtime {
namespace {

platform::ControlKind controlKindOf(const UnitDef& def) {
  switch (def.kind) {
    case UnitKind::editBox:
      return def.passwordInput ? platform::ControlKind::passwordBox : platform::ControlKind::editBox;
    case UnitKind::label:
      return platform::ControlKind::label;
    // Only buttons get here, since createUnit makes a TextUnit for just three kinds.
    default:
      return platform::ControlKind::button;
  }
}

}  // namespace

TextUnit::TextUnit(UnitHost& host, const UnitDef& def) : Unit(host, def) {
  attachPeer(
      host.peer().addControl(controlKindOf(def), {left(), top(), width(), height()}, def.caption, *this));
}

platform::TextPeer& TextUnit::control() const {
  return static_cast<platform::TextPeer&>(*peer());
}

Text TextUnit::text() const {
  // What GBK cannot hold cannot match anything a recording stores; it reads as "?".
  const std::string typed = control().text();
  return platform::utf8ToGbk(typed).value_or(std::string(typed.size(), '?'));
}

void TextUnit::setText(std::string_view gbkText) {
  control().setText(platform::gbkToUtf8(gbkText));
}

void TextUnit::clicked() {
  raise(EventKind::clicked);
}

}  // namespace taliro::runtime
