#pragma once
// Builds recording bytes in code: the tool writes its output with it and the tests make their fixtures
// with it. writeRecording keeps every rule a recorder must keep and refuses input that would break the
// layout; the raw helpers below it assemble any bytes at all, for malformed fixtures.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pointer_position.h"
#include "platform/result.h"

namespace taliro::tools {

// Header texts are GBK bytes; nullopt is written as the absent marker "<no>".
struct RecordingHeader {
  std::optional<std::string> title;
  std::optional<std::string> caption;
  std::optional<std::string> password;  // stored as plain text: that is the format
  std::optional<std::string> address;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t framesPerSecond = 0;
};

struct TilePicture {
  std::int32_t tileNumber = 0;  // 1 to 100
  std::string bytes;            // a complete picture file
};

struct RecordedFrame {
  std::vector<TilePicture> tiles;
  core::PointerPosition pointer;
};

// The recording bytes (no player in front), or an error saying which rule the input breaks.
Result<std::string> writeRecording(const RecordingHeader& header, const std::vector<RecordedFrame>& frames);

// The bare player followed by the recording: the file a user starts.
std::string appendToPlayer(std::string_view barePlayer, std::string_view recording);

// Checks used by writeRecording, open to the tool so it can retry a tile before giving up and check a
// frame it streams. The error of checkHeaderText names the field by fieldName and never quotes the text
// (it may be a password).
std::optional<Error> checkHeaderText(std::string_view fieldName, std::string_view text);
std::optional<Error> checkHeader(const RecordingHeader& header);
bool isSeparatorSafePicture(std::string_view picture);
std::optional<Error> checkFrameTiles(std::size_t frameNumber, const RecordedFrame& frame);  // from 1

// One frame's entry of sections 1, 3 and 4 (without the frame separator).
std::string pictureEntryOf(const RecordedFrame& frame);
std::string tileListEntryOf(const RecordedFrame& frame);
std::string pointerEntryOf(const RecordedFrame& frame);

// Raw assembly, no checks at all.
std::string joinWith(const std::vector<std::string>& pieces, std::string_view separator);
std::string joinSections(const std::vector<std::string>& sections);  // joined by "<lei>"
std::string headerSectionOf(const RecordingHeader& header);
std::string pictureSectionOf(const std::vector<RecordedFrame>& frames);
std::string tileListSectionOf(const std::vector<RecordedFrame>& frames);
std::string pointerSectionOf(const std::vector<RecordedFrame>& frames);

}  // namespace taliro::tools
