/*
 * Reads a scale option as a pixel width or a percentage, and applies it to a picture size. Without
 * an option the size stays unchanged.
 */
#include "taliro/video/scale_option.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "graphics/picture.h"

namespace taliro::tools::video {
namespace {

constexpr double minPercent = 1;
constexpr double maxPercent = 400;

// Rounds first, then clamps, so a side of 0.4 becomes 0 and then 1.
std::int32_t roundedSide(double side) {
  return static_cast<std::int32_t>(std::clamp<double>(std::llround(side), 1, graphics::maxSide));
}

}  // namespace

Result<ScaleOption> parseScale(std::string_view option, std::string_view text) {
  const std::string name(option);
  if (text.ends_with('%')) {
    text.remove_suffix(1);
    double percent = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
    // The whole text must be a number in range; the negated comparison also refuses NaN.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !(percent >= minPercent) || percent > maxPercent) {
      return makeError(name + " needs a width in pixels or a percentage from 1% to 400%");
    }
    return ScaleOption{std::nullopt, percent};
  }
  std::int32_t width = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || width < 1 ||
      width > graphics::maxSide) {
    return makeError(name + " needs a width in pixels (1 to " + std::to_string(graphics::maxSide) +
                     ") or a percentage such as 50%");
  }
  return ScaleOption{width, 100};
}

PictureSize scaledSize(PictureSize size, const std::optional<ScaleOption>& scale) {
  if (!scale) return size;
  if (scale->width) {
    // 1920x1080 at width 640 gives 1080 * 640 / 1920 = 360. The product is computed in double, so
    // it cannot overflow an int, and max keeps a zero width from dividing by zero.
    return {*scale->width, roundedSide(double(size.height) * *scale->width / std::max(1, size.width))};
  }
  // Each side is rounded on its own: 50% of 1919x1079 is 960x540.
  return {roundedSide(size.width * scale->percent / 100), roundedSide(size.height * scale->percent / 100)};
}

}  // namespace taliro::tools::video
