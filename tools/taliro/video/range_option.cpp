/*
 * Turns the text of a range option into a frame number or a time, and later into microseconds.
 * Parsing needs no frame rate: a time is stored in microseconds at once, while a frame number
 * stays as it is until the start or end function gets the rate.
 */
#include "taliro/video/range_option.h"

#include <charconv>
#include <cmath>
#include <string>

#include "taliro/video/frame_sampler.h"

namespace taliro::tools::video {
namespace {

// Ten days: beyond any recording, well inside 64 bits of microseconds times a frame rate.
constexpr double maxSeconds = 10.0 * 24 * 3600;

// Stricter than from_chars, which would stop quietly at the first character it cannot use. Empty
// text is refused too.
bool isDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "1:02:03.5" as seconds: the last field may have a fraction, the others are whole; minutes and
// seconds after the first field stay below 60.
std::optional<double> clockTime(std::string_view text) {
  double seconds = 0;
  bool first = true;
  for (;;) {
    const std::size_t colon = text.find(':');
    const std::string_view field = text.substr(0, colon);
    const bool last = colon == std::string_view::npos;
    double value = 0;
    if (last) {
      const std::string_view whole = field.substr(0, field.find('.'));
      const std::string_view fraction = field.size() > whole.size() ? field.substr(whole.size() + 1) : "";
      // Digits are needed on both sides of a point, so "1:.5" and "1:5." are both refused.
      if (!isDigits(whole) || (field.size() > whole.size() && !isDigits(fraction))) return std::nullopt;
      std::from_chars(field.data(), field.data() + field.size(), value);
    } else {
      if (!isDigits(field)) return std::nullopt;
      std::from_chars(field.data(), field.data() + field.size(), value);
    }
    // The first field is free of this limit: "90:00" is 5400 seconds, but "1:75" is refused.
    if (!first && value >= 60) return std::nullopt;
    // "1:02:03.5" runs through 1, then 62, then 3723.5.
    seconds = seconds * 60 + value;
    first = false;
    if (last) return seconds;
    text.remove_prefix(colon + 1);
  }
}

std::optional<double> secondsOf(std::string_view text) {
  if (text.ends_with('s')) {
    text.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses leftovers as in "2.5xs". Writing !(value >= 0) instead of value < 0
    // also refuses NaN, which from_chars can read.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value >= 0)) {
      return std::nullopt;
    }
    return value;
  }
  if (text.find(':') != std::string_view::npos) return clockTime(text);
  return std::nullopt;
}

// Rounds once from the frame count, so errors do not add up: at 30 frames per second, 1 frame
// gives 33333 and 3 frames give 100000.
std::int64_t microsOfFrames(double frames, double framesPerSecond) {
  return std::llround(frames * static_cast<double>(microsecondsPerSecond) / framesPerSecond);
}

}  // namespace

Result<RangePoint> parseRangePoint(std::string_view option, std::string_view text) {
  const auto invalid = [&] {
    return makeError(std::string(option) + " needs a frame number (from 1) or a time such as 1:30 or 2.5s");
  };
  // Digits alone are a frame number, so "90" is frame 90 and "90s" is a time.
  if (isDigits(text)) {
    std::int64_t frame = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frame);
    if (error != std::errc() || frame < 1) return invalid();
    return RangePoint{RangePoint::Kind::frame, frame};
  }
  const std::optional<double> seconds = secondsOf(text);
  if (!seconds) return invalid();
  // Checked before llround, so that an infinite or huge value never reaches the conversion to an
  // integer.
  if (*seconds > maxSeconds) return makeError(std::string(option) + ": the time is beyond ten days");
  return RangePoint{RangePoint::Kind::time, std::llround(*seconds * microsecondsPerSecond)};
}

// At 30 frames per second, frame 1 starts at 0 and frame 31 at 1000000.
std::int64_t rangeStartMicros(const RangePoint& point, double framesPerSecond) {
  if (point.kind == RangePoint::Kind::time) return point.value;
  return microsOfFrames(static_cast<double>(point.value - 1), framesPerSecond);
}

// At 30 frames per second, frame 30 ends at 1000000, exactly where frame 31 starts.
std::int64_t rangeEndMicros(const RangePoint& point, double framesPerSecond) {
  if (point.kind == RangePoint::Kind::time) return point.value;
  return microsOfFrames(static_cast<double>(point.value), framesPerSecond);
}

}  // namespace taliro::tools::video
