/*
 * Puts a recording together from four sections joined by the section marker: pictures, header,
 * tile numbers and pointer positions. writeRecording checks the header and then the frames before
 * it joins anything, so a broken rule gives an error and no bytes. The three sections that go
 * frame by frame run through sectionOf with an entry function of their own, in frame order, so
 * entry n of each belongs to the same frame. The functions share no state, so a caller may also
 * check or format a single frame.
 */
#include "taliro/recording_writer.h"

#include <string>

#include "core/byte_splitting.h"
#include "core/container_format.h"
#include "core/text_splitting.h"
#include "core/tile_grid.h"

namespace taliro::tools {
namespace {

using core::absentMarker;
using core::fieldSeparator;
using core::findBytes;
using core::frameSeparator;
using core::sectionMarker;
using core::tileSeparator;

bool contains(std::string_view data, std::string_view separator) {
  return findBytes(data, separator) != std::string_view::npos;
}

// A text that is present but empty becomes an empty field, which keeps it distinct from an absent
// one.
std::string fieldOf(const std::optional<std::string>& text) {
  return text ? *text : std::string(absentMarker);
}

// Each message starts with the place, such as "frame 3, tile 17". The test for an empty picture is
// needed here because isSeparatorSafePicture accepts one.
std::optional<Error> checkTile(std::size_t frameNumber, const TilePicture& tile) {
  const std::string where =
      "frame " + std::to_string(frameNumber) + ", tile " + std::to_string(tile.tileNumber);
  if (tile.tileNumber < 1 || tile.tileNumber > core::tileCount) {
    return makeError(where + ": tile numbers run from 1 to 100");
  }
  if (tile.bytes.empty()) return makeError(where + ": the tile picture is empty");
  if (!isSeparatorSafePicture(tile.bytes)) {
    return makeError(where + ": the tile picture contains a separator or ends with 0x41 or 0x42");
  }
  return std::nullopt;
}

std::optional<Error> checkFrames(const std::vector<RecordedFrame>& frames) {
  if (frames.empty()) return makeError("a recording needs at least one frame");
  // An empty last picture entry is not counted as a frame, so the frame would silently vanish.
  if (frames.back().tiles.empty()) return makeError("the last frame must list at least one tile");
  // Messages count frames from 1, so index 0 is reported as frame 1.
  for (std::size_t i = 0; i < frames.size(); ++i) {
    if (auto error = checkFrameTiles(i + 1, frames[i])) return error;
  }
  return std::nullopt;
}

// A frame without tiles gives an empty entry that still gets its separators, so the entries after
// it keep their place: "x", "" and "y" become "xBBBBBBBBy".
template <class Entry>
std::string sectionOf(const std::vector<RecordedFrame>& frames, Entry entry) {
  std::vector<std::string> entries;
  entries.reserve(frames.size());
  for (const RecordedFrame& frame : frames) entries.push_back(entry(frame));
  return joinWith(entries, frameSeparator);
}

}  // namespace

std::optional<Error> checkHeader(const RecordingHeader& header) {
  const std::pair<std::string_view, const std::optional<std::string>*> texts[] = {
      {"title", &header.title},
      {"caption", &header.caption},
      {"password", &header.password},
      {"address", &header.address}};
  for (const auto& [name, text] : texts) {
    // One star reaches the optional, two reach the string. An absent text has nothing to check.
    if (!*text) continue;
    if (auto error = checkHeaderText(name, **text)) return error;
  }
  return std::nullopt;
}

// A frame without tiles passes. The rule about the last frame is in checkFrames, which sees the
// whole list.
std::optional<Error> checkFrameTiles(std::size_t frameNumber, const RecordedFrame& frame) {
  for (const TilePicture& tile : frame.tiles) {
    if (auto error = checkTile(frameNumber, tile)) return error;
  }
  return std::nullopt;
}

std::optional<Error> checkHeaderText(std::string_view fieldName, std::string_view text) {
  const std::string prefix = std::string(fieldName) + ": ";
  if (text.find('\0') != std::string_view::npos) return makeError(prefix + "must not contain a zero byte");
  // Fields are cut character by character, so only a "|" that is a character of its own cuts one.
  if (core::findTextSeparator(text) != std::string_view::npos) {
    return makeError(prefix + "must not contain \"|\"");
  }
  // These two are looked for as bytes anywhere in the text, since either would be taken for the
  // end of the text's section or entry.
  if (contains(text, sectionMarker)) return makeError(prefix + "must not contain \"<lei>\"");
  if (contains(text, frameSeparator)) return makeError(prefix + "must not contain \"BBBB\"");
  return std::nullopt;
}

bool isSeparatorSafePicture(std::string_view picture) {
  // The leftmost match wins: a picture ending in 'A' or 'B' would be cut one byte early at the
  // separator that follows it.
  const bool badEnd = !picture.empty() && (picture.back() == 'A' || picture.back() == 'B');
  // Any of the three inside a picture would cut it in two when the section is split again. An
  // empty picture passes.
  return !badEnd && !contains(picture, tileSeparator) && !contains(picture, frameSeparator) &&
         !contains(picture, sectionMarker);
}

Result<std::string> writeRecording(const RecordingHeader& header, const std::vector<RecordedFrame>& frames) {
  if (auto error = checkHeader(header)) return *error;
  if (auto error = checkFrames(frames)) return *error;
  // The order is part of the layout. sectionsAfter in the recovery code writes the last three
  // sections in this same order, so the two must change together.
  return joinSections({pictureSectionOf(frames), headerSectionOf(header), tileListSectionOf(frames),
                       pointerSectionOf(frames)});
}

std::string appendToPlayer(std::string_view barePlayer, std::string_view recording) {
  std::string file;
  file.reserve(barePlayer.size() + recording.size());
  file.append(barePlayer);
  file.append(recording);
  return file;
}

// Separators go between pieces only: three pieces get two, and an empty list gives an empty
// string, just as a single empty piece does.
std::string joinWith(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) joined.append(separator);
    joined.append(pieces[i]);
  }
  return joined;
}

std::string joinSections(const std::vector<std::string>& sections) {
  return joinWith(sections, sectionMarker);
}

// Seven fields in fixed order. With no texts, 640 by 480 at 10 frames a second gives
// "<no>|<no>|<no>|<no>|640|480|10".
std::string headerSectionOf(const RecordingHeader& header) {
  return joinWith(
      {fieldOf(header.title), fieldOf(header.caption), fieldOf(header.password), fieldOf(header.address),
       std::to_string(header.width), std::to_string(header.height), std::to_string(header.framesPerSecond)},
      std::string_view(&fieldSeparator, 1));
}

std::string pictureEntryOf(const RecordedFrame& frame) {
  std::vector<std::string> pictures;
  pictures.reserve(frame.tiles.size());
  for (const TilePicture& tile : frame.tiles) pictures.push_back(tile.bytes);
  return joinWith(pictures, tileSeparator);
}

// Goes through the tiles in the same order as pictureEntryOf, so the nth number names the nth
// picture of the frame.
std::string tileListEntryOf(const RecordedFrame& frame) {
  std::vector<std::string> numbers;
  numbers.reserve(frame.tiles.size());
  for (const TilePicture& tile : frame.tiles) numbers.push_back(std::to_string(tile.tileNumber));
  return joinWith(numbers, std::string_view(&fieldSeparator, 1));
}

// A pointer at x 12, y 34 gives "12|34".
std::string pointerEntryOf(const RecordedFrame& frame) {
  return std::to_string(frame.pointer.x) + fieldSeparator + std::to_string(frame.pointer.y);
}

std::string pictureSectionOf(const std::vector<RecordedFrame>& frames) {
  return sectionOf(frames, pictureEntryOf);
}

std::string tileListSectionOf(const std::vector<RecordedFrame>& frames) {
  return sectionOf(frames, tileListEntryOf);
}

std::string pointerSectionOf(const std::vector<RecordedFrame>& frames) {
  return sectionOf(frames, pointerEntryOf);
}

}  // namespace taliro::tools
