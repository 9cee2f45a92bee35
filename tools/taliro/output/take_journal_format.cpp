/*
 * Turns a take's header and frames into lines of text and reads such lines back.
 * journalOpeningOf() and journalLineOf() write what openingOf() and frameOf() parse, so the word
 * order and the word counts on both sides must change together. parseJournal() cuts the text into
 * lines, insists on the two opening ones and then collects frames up to the first bad line. The
 * readers report malformed input by an empty optional or false, and nothing is kept from a line
 * that fails.
 */
#include "taliro/output/take_journal_format.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

#include "core/tile_grid.h"

namespace taliro::tools {
namespace {

constexpr std::string_view firstLine = "taliro take journal 1";
// Not a hex digit and not a number, so it cannot be mistaken for a written text or a tile list.
constexpr std::string_view absent = "-";
constexpr std::int32_t coordinateLimit = 1 << 30;

// Hex keeps spaces and line ends in a text from breaking the line apart: "a b" becomes "612062".
// An empty text gives an empty word, which differs from an absent one.
std::string hexOf(const std::optional<std::string>& text) {
  if (!text) return std::string(absent);
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  // Unsigned, since a negative char would index before the start of digits.
  for (unsigned char byte : *text) {
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

// The words of a line cut at single spaces.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  // The <= yields a last empty word after a trailing space, and two spaces in a row yield an empty
  // word between them. Empty texts in the header need this to keep the later words in their
  // places.
  for (std::size_t at = 0; at <= line.size();) {
    const std::size_t space = std::min(line.find(' ', at), line.size());
    words.push_back(line.substr(at, space - at));
    at = space + 1;
  }
  return words;
}

template <class Number>
std::optional<Number> numberOf(std::string_view word, Number low, Number high) {
  Number value{};
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up, so "12x" is refused, as is a number too large for the type.
  if (word.empty() || error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Lower case only, as hexOf() writes it.
int nibbleOf(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

// false when the word is neither "-" nor hex; an empty word is the empty text.
bool readText(std::string_view word, std::optional<std::string>& text) {
  if (word == absent) return true;
  if (word.size() % 2 != 0) return false;
  std::string bytes;
  for (std::size_t i = 0; i < word.size(); i += 2) {
    const int high = nibbleOf(word[i]);
    const int low = nibbleOf(word[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes += static_cast<char>(high * 16 + low);
  }
  // Set only after every pair was read, so a bad word leaves text untouched.
  text = std::move(bytes);
  return true;
}

// "3,17" gives 3 and 17 in that order, "-" an empty list. "3," is refused, because the empty piece
// after the comma is no number.
std::optional<std::vector<std::int32_t>> tileNumbersOf(std::string_view word) {
  std::vector<std::int32_t> numbers;
  if (word == absent) return numbers;
  for (std::size_t at = 0; at <= word.size();) {
    const std::size_t comma = std::min(word.find(',', at), word.size());
    auto number = numberOf<std::int32_t>(word.substr(at, comma - at), 1, core::tileCount);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
    at = comma + 1;
  }
  return numbers;
}

std::optional<JournalFrame> frameOf(std::string_view line) {
  const std::vector<std::string_view> words = wordsOf(line);
  if (words.size() != 5 || words[0] != "frame") return std::nullopt;
  auto end = numberOf<std::uint64_t>(words[1], 0, UINT64_MAX);
  auto x = numberOf<std::int32_t>(words[2], -coordinateLimit, coordinateLimit);
  auto y = numberOf<std::int32_t>(words[3], -coordinateLimit, coordinateLimit);
  auto tiles = tileNumbersOf(words[4]);
  if (!end || !x || !y || !tiles) return std::nullopt;
  return JournalFrame{*end, std::move(*tiles), {*x, *y}};
}

std::optional<JournalContents> openingOf(std::string_view headerLine) {
  const std::vector<std::string_view> words = wordsOf(headerLine);
  if (words.size() != 9 || words[0] != "header") return std::nullopt;
  JournalContents contents;
  RecordingHeader& header = contents.header;
  if (!readText(words[1], header.title) || !readText(words[2], header.caption) ||
      !readText(words[3], header.password) || !readText(words[4], header.address)) {
    return std::nullopt;
  }
  auto width = numberOf<std::int32_t>(words[5], 1, coordinateLimit);
  auto height = numberOf<std::int32_t>(words[6], 1, coordinateLimit);
  // The upper bound equals maxFramesPerSecond in pack.h; a higher rate there would make journals
  // unreadable here.
  auto rate = numberOf<std::int32_t>(words[7], 1, 1000);
  auto player = numberOf<std::uint64_t>(words[8], 0, UINT64_MAX);
  if (!width || !height || !rate || !player) return std::nullopt;
  header.width = *width;
  header.height = *height;
  header.framesPerSecond = *rate;
  contents.playerBytes = *player;
  return contents;
}

}  // namespace

std::string journalOpeningOf(const RecordingHeader& header, std::uint64_t playerBytes) {
  return std::string(firstLine) + "\nheader " + hexOf(header.title) + ' ' + hexOf(header.caption) + ' ' +
         hexOf(header.password) + ' ' + hexOf(header.address) + ' ' + std::to_string(header.width) + ' ' +
         std::to_string(header.height) + ' ' + std::to_string(header.framesPerSecond) + ' ' +
         std::to_string(playerBytes) + '\n';
}

std::string journalLineOf(std::uint64_t pictureEnd, const RecordedFrame& frame) {
  std::string tiles;
  for (const TilePicture& tile : frame.tiles) {
    tiles += (tiles.empty() ? "" : ",") + std::to_string(tile.tileNumber);
  }
  return "frame " + std::to_string(pictureEnd) + ' ' + std::to_string(frame.pointer.x) + ' ' +
         std::to_string(frame.pointer.y) + ' ' + (tiles.empty() ? std::string(absent) : tiles) + '\n';
}

Result<JournalContents> parseJournal(std::string_view text) {
  std::vector<std::string_view> lines;
  // Only text ended by a line end becomes a line. A tile list "3,17" torn off as "3,1" would still
  // look well formed; the absent line end is what gives it away.
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string_view::npos; at = end + 1) {
    lines.push_back(text.substr(at, end - at));
  }
  std::optional<JournalContents> contents;
  if (lines.size() >= 2 && lines[0] == firstLine) contents = openingOf(lines[1]);
  if (!contents) return makeError("not the journal of a take");
  for (std::size_t i = 2; i < lines.size(); ++i) {
    auto frame = frameOf(lines[i]);
    // The frames before the bad line are kept, and a journal with a good opening but no frames is
    // still a success.
    if (!frame) break;
    contents->frames.push_back(std::move(*frame));
  }
  return std::move(*contents);
}

}  // namespace taliro::tools
