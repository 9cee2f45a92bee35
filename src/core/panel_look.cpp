/*
 * Builds the starting text style from initialPanelLook, copying the face name into an owned
 * string; only the resolution comes from the caller.
 */
#include "core/panel_look.h"

#include <string>

namespace taliro::core {

TextStyle initialTextStyle(int dotsPerInch) {
  const PanelTextSettings& text = initialPanelLook.text;
  return {.textColour = text.textColour,
          .textBackground = text.textBackground,
          .font = {std::string(text.fontFace), text.characterHeight, text.fontWeight},
          .dotsPerInch = dotsPerInch};
}

}  // namespace taliro::core
