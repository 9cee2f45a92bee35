/*
 * Looks the panel up by name in the main window's constant definition, so the result reflects the
 * starting settings and not later changes to the live panel.
 */
#include "recording/panel_text_style.h"

#include <string>

#include "ui/main_window.h"

namespace taliro::recording {

core::TextStyle initialPanelTextStyle(int dotsPerInch) {
  for (const runtime::UnitDef& unit : ui::mainWindowDef.units) {
    if (unit.name != "画板1") continue;
    const runtime::DrawPanelSettings& s = unit.drawPanel;
    return {.textColour = s.textColour,
            .textBackground = s.textBackground,
            .font = {std::string(s.fontFace), s.characterHeight, s.fontWeight},
            .dotsPerInch = dotsPerInch};
  }
  // Without a unit of that name, only the resolution differs from the style's defaults.
  core::TextStyle style;
  style.dotsPerInch = dotsPerInch;
  return style;
}

}  // namespace taliro::recording
