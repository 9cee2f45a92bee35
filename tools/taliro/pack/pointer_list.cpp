/*
 * Turns a text list of pointer positions into a vector, one entry for each line that is not blank.
 * readPointerList fetches the text under a size limit and hands it to parsePointerList, which
 * works through it by shortening string views, first line by line, then number by number. The
 * first bad line ends the parse with an error, and no partial list is returned.
 */
#include "taliro/pack/pointer_list.h"

#include <charconv>
#include <optional>

#include "taliro/output/capped_file.h"

namespace taliro::tools {
namespace {

// Far beyond any honest list: a million frames of "-32000 -32000".
constexpr CappedFileKind pointerListFile{.name = "the list",
                                         .tooLarge = "too large for a list of positions",
                                         .limit = std::uintmax_t{64} << 20,
                                         .pipes = true};

// Counting '\r' as blank lets lines that end in "\r\n" pass.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::optional<std::int32_t> nextNumber(std::string_view& line) {
  while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
  std::int32_t value = 0;
  // from_chars takes a leading minus but no plus, and a value beyond 32 bits is an error too: "+5"
  // and "3000000000" both give nothing.
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
  if (error != std::errc() || end == line.data()) return std::nullopt;
  line.remove_prefix(static_cast<std::size_t>(end - line.data()));
  return value;
}

}  // namespace

Result<std::vector<core::PointerPosition>> parsePointerList(std::string_view text) {
  std::vector<core::PointerPosition> pointers;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before blank lines are skipped, so an error gives the line's true place in the text.
    ++lineNumber;
    std::string_view rest = line;
    while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
    if (rest.empty()) continue;
    auto x = nextNumber(rest);
    auto y = x ? nextNumber(rest) : std::nullopt;
    while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
    // A fraction fails here: of "3.5 4", x takes 3 and y stops at ".5".
    if (!x || !y || !rest.empty()) {
      return makeError("line " + std::to_string(lineNumber) + " is not \"X Y\" in whole numbers");
    }
    pointers.push_back({*x, *y});
  }
  return pointers;
}

Result<std::vector<core::PointerPosition>> readPointerList(const std::string& path,
                                                           const std::function<bool()>& stopRequested) {
  auto text = readCappedFile(path, pointerListFile, stopRequested);
  if (!text) return makeError("--pointers: " + text.error().what);
  auto pointers = parsePointerList(*text);
  if (!pointers) return makeError("--pointers: " + path + ": " + pointers.error().what);
  return pointers;
}

}  // namespace taliro::tools
