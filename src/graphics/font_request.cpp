/*
 * Supplies the panel's starting font and turns point sizes into negative pixel heights, so 15
 * points at 96 dpi give -20.
 */
#include "graphics/font_request.h"

#include <algorithm>
#include <cmath>

namespace taliro::graphics {

PanelFont initialPanelFont() {
  return PanelFont{"宋体", -20, boldWeight};
}

int characterHeightForPoints(double points, int dotsPerInch) {
  const int dpi = dotsPerInch > 0 ? dotsPerInch : fallbackDotsPerInch;
  const double height = -(points * dpi / 72.0);
  // Caught here because clamp would let NaN through to lround.
  if (std::isnan(height)) return 0;
  const double limit = maxCharacterHeight;
  return static_cast<int>(std::lround(std::clamp(height, -limit, limit)));
}

}  // namespace taliro::graphics
