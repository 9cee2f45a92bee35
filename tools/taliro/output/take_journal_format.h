#pragma once
// The journal a take of `taliro record` keeps beside its temporary file: what turns the picture section
// streamed so far into a whole recording after the recorder was killed. It is text, one record a line:
//   taliro take journal 1
//   header TITLE CAPTION PASSWORD ADDRESS WIDTH HEIGHT RATE PLAYER-BYTES
//   frame END X Y TILES
// The texts are hex ("-" when absent); END is where the frame's picture entry ends in the temporary file,
// TILES its tile numbers joined by "," ("-" for none). A line counts only when it is whole and well
// formed; the first that is not ends the journal, since a power loss may leave a torn line behind.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/pointer_position.h"
#include "platform/result.h"
#include "taliro/recording_writer.h"

namespace taliro::tools {

struct JournalFrame {
  std::uint64_t pictureEnd = 0;
  std::vector<std::int32_t> tileNumbers;
  core::PointerPosition pointer;
};

struct JournalContents {
  RecordingHeader header;
  std::uint64_t playerBytes = 0;
  std::vector<JournalFrame> frames;
};

std::string journalOpeningOf(const RecordingHeader& header, std::uint64_t playerBytes);
std::string journalLineOf(std::uint64_t pictureEnd, const RecordedFrame& frame);

// An error only when even the opening lines are not there.
Result<JournalContents> parseJournal(std::string_view text);

}  // namespace taliro::tools
