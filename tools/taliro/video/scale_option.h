#pragma once
// --scale: a width in pixels (the height follows, keeping the shape) or a percentage of both sides.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/result.h"

namespace taliro::tools::video {

struct ScaleOption {
  std::optional<std::int32_t> width;
  double percent = 100;  // when no width is given
};

// "640" or "50%" (a fraction such as 33.3% too), from 1% to 400%.
Result<ScaleOption> parseScale(std::string_view option, std::string_view text);

struct PictureSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const PictureSize&) const = default;
};

// The size a picture of the given size is scaled to, rounded, each side at least 1.
PictureSize scaledSize(PictureSize size, const std::optional<ScaleOption>& scale);

}  // namespace taliro::tools::video
