#pragma once
// A recording read the way the player reads it: the four sections, the header fields, the frame entries
// of sections 1, 3 and 4, and one frame's tile pictures, tile numbers and pointer. Every piece is a view
// into the recording's bytes. Nothing is validated up front: a missing piece is a Failure where the
// player would first index it, and what was read before it stays valid.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "core/pointer_position.h"

namespace taliro::core {

using ByteView = std::string_view;

struct Sections {
  ByteView pictures;   // section 1
  ByteView header;     // section 2
  ByteView tileLists;  // section 3
  ByteView pointers;   // section 4
};

// Sections 1 to 4 in this order, and the frame entries of section 1 found in the same pass over the
// recording (section 1 is nearly all of it, and so read once). The first missing section is the failure;
// pieces after the fourth are ignored. A list of picture entries the machine cannot hold is kept as the
// failure that readFrameEntries gives, after the header has been read, where a cut of its own would fail.
// A large recording is read on up to threads threads at once.
struct CutRecording {
  Sections sections;
  std::vector<ByteView> framePictures;
  std::optional<Failure> framePicturesFailure;
};
Checked<CutRecording> cutRecording(ByteView recording, unsigned threads = 1);

// The fields of the header text (cut at its first zero byte) at "|".
class Header {
 public:
  static Checked<Header> of(ByteView headerSection);

  // Field number (1 to 7 mean something); a missing one is the failure.
  Checked<ByteView> field(int number) const;
  std::int32_t fieldCount() const { return static_cast<std::int32_t>(fields_.size()); }

 private:
  std::vector<ByteView> fields_;
};

// True for "<no>", the form of an absent optional field.
bool isAbsent(ByteView field);

// The header's values; an absent optional field is nullopt.
struct HeaderValues {
  std::optional<ByteView> title;
  std::optional<ByteView> caption;
  std::optional<ByteView> password;
  std::optional<ByteView> address;
  std::int32_t frameWidth = 0;
  std::int32_t frameHeight = 0;
  std::int32_t framesPerSecond = 0;
};

// All seven fields, or the failure at the first missing one.
Checked<HeaderValues> readHeaderValues(const Header& header);

// The frame entries, frame i at index i - 1. The frame count is the number of picture entries; the other
// two lists may hold fewer or more, which surfaces only when a frame is read.
struct FrameEntries {
  std::vector<ByteView> pictures;
  std::vector<ByteView> tileLists;
  std::vector<ByteView> pointers;

  std::int32_t frameCount() const { return static_cast<std::int32_t>(pictures.size()); }
};

// Sections 1, 3 and 4 cut at the frame separator, in this order.
Checked<FrameEntries> readFrameEntries(const Sections& sections);
// The same, with the entries of section 1 taken from the cut.
Checked<FrameEntries> readFrameEntries(CutRecording cut);

// One frame as composition takes it: its tile pictures, its tile numbers (still text) and its pointer.
struct Frame {
  std::int32_t number = 0;
  std::vector<ByteView> tiles;
  std::vector<ByteView> tileNumbers;
  PointerPosition pointer;
};

// Frame n (1 to frameCount): the picture entry, the tile-number entry and the pointer entry are taken in
// this order, and the first one missing is the failure.
Checked<Frame> readFrame(const FrameEntries& entries, std::int32_t n);

// Everything needed to compose any frame, read in the player's order. Front ends open a file with
// OpenedRecording, which asks for the password between the header and the frames; parseRecording reads
// recording bytes in memory in one go (tests, benchmarks, fuzzers).
struct ParsedRecording {
  Sections sections;
  HeaderValues header;
  FrameEntries frames;
};

Checked<ParsedRecording> parseRecording(ByteView recording);

}  // namespace taliro::core
