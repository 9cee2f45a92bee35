/*
 * Turns the command line's text for a region or a window into checked values, and intersects
 * rectangles. The region parser walks the text with one shared position that the small readers
 * advance, and accepts it only if the position ends exactly at the end. Bad text comes back as an
 * error meant for the user.
 */
#include "taliro/capture/capture_target.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace taliro::tools::capture {
namespace {

// Reads a run of decimal digits at `at`; nullopt when there is none or it overflows.
std::optional<std::int32_t> digitsAt(std::string_view text, std::size_t& at) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  // The signed parse takes a minus sign, so negative values are turned away here. `at` moves only
  // on success.
  if (error != std::errc() || end == text.data() + at || value < 0) return std::nullopt;
  at = static_cast<std::size_t>(end - text.data());
  return value;
}

// "+N" at `at`.
std::optional<std::int32_t> offsetAt(std::string_view text, std::size_t& at) {
  if (at >= text.size() || text[at] != '+') return std::nullopt;
  ++at;
  return digitsAt(text, at);
}

}  // namespace

Result<ScreenRect> parseRegion(std::string_view text) {
  const Error malformed = makeError("--region needs WIDTHxHEIGHT+X+Y, for example 800x600+0+0");
  std::size_t at = 0;
  auto width = digitsAt(text, at);
  if (!width || at >= text.size() || (text[at] != 'x' && text[at] != 'X')) return malformed;
  ++at;
  auto height = digitsAt(text, at);
  if (!height) return malformed;
  auto x = offsetAt(text, at);
  auto y = offsetAt(text, at);
  // Both offsets are read before either is checked. In "800x600++5" the first fails and the second
  // reads 5, yet the missing first still rejects the text. Trailing characters fail the comparison
  // with the size.
  if (!x || !y || at != text.size()) return malformed;
  if (*width == 0 || *height == 0) return makeError("--region: the width and height must not be 0");
  return ScreenRect{*x, *y, *width, *height};
}

Result<std::uint32_t> parseWindowId(std::string_view text) {
  const bool hexadecimal = text.starts_with("0x") || text.starts_with("0X");
  // std::from_chars does not accept a 0x prefix itself. A bare "0x" leaves nothing and is refused
  // below, as are 0 and ids beyond 32 bits.
  if (hexadecimal) text.remove_prefix(2);
  std::uint32_t id = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), id, hexadecimal ? 16 : 10);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || id == 0) {
    return makeError("--window needs an X window id, such as 0x1a00007 or 27262983");
  }
  return id;
}

ScreenRect intersection(const ScreenRect& a, const ScreenRect& b) {
  const std::int64_t left = std::max<std::int64_t>(a.x, b.x);
  const std::int64_t top = std::max<std::int64_t>(a.y, b.y);
  // The far edges are summed in 64 bits, since x + width may exceed 32. For {0, 0, 100, 100} and
  // {50, -20, 100, 100} the result is {50, 0, 50, 80}.
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width);
  const std::int64_t bottom =
      std::min<std::int64_t>(std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height);
  // Rectangles that merely touch along an edge count as not meeting.
  if (right <= left || bottom <= top) return {};
  return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
          static_cast<std::int32_t>(right - left), static_cast<std::int32_t>(bottom - top)};
}

}  // namespace taliro::tools::capture
