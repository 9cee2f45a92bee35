#pragma once
// --from and --to: a frame number (from 1) or a time: 90s, 2.5s, 1:30, 1:02:03.5. A range includes the
// frame --to names; a time --to ends the range there.
#include <cstdint>
#include <string_view>

#include "platform/result.h"

namespace taliro::tools::video {

struct RangePoint {
  enum class Kind { frame, time };
  Kind kind = Kind::frame;
  std::int64_t value = 0;  // the frame number, or microseconds
};

Result<RangePoint> parseRangePoint(std::string_view option, std::string_view text);

// Where the range starts and ends in a stream of framesPerSecond: frame n starts at (n - 1) / rate and
// ends at n / rate.
std::int64_t rangeStartMicros(const RangePoint& point, double framesPerSecond);
std::int64_t rangeEndMicros(const RangePoint& point, double framesPerSecond);

}  // namespace taliro::tools::video
