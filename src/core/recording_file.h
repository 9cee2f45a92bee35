#pragma once
// A recording file: the whole file as a read-only map (or bytes held elsewhere), and where in it the
// recording starts. A recording travels behind our ELF player or behind a Windows PE player, or as a file
// that holds only the recording.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/mapped_file.h"
#include "platform/result.h"

namespace taliro::core {

enum class RecordingPlacement {
  behindElfPlayer,  // the recording starts where the ELF file ends
  behindPePlayer,   // the recording starts where the PE image ends
  dataOnly,         // the file holds only the recording, from byte 0
};

struct RecordingStart {
  std::size_t offset = 0;
  RecordingPlacement placement = RecordingPlacement::dataOnly;
};

// Decided by the leading bytes: an ELF file, a PE file, or neither.
RecordingStart locateRecording(std::string_view image);

// The recording's bytes inside image.
std::string_view recordingIn(std::string_view image);

class RecordingFile {
 public:
  // An error when the file cannot be opened or mapped, is not a regular file, or is empty.
  static Result<RecordingFile> open(const std::string& path);
  // The same over bytes that someone else holds for as long as this is used (the player's own file).
  static RecordingFile of(std::string_view image);

  std::string_view image() const { return image_; }
  RecordingStart start() const { return start_; }
  std::string_view recording() const { return image().substr(start_.offset); }

 private:
  platform::MappedFile map_;  // empty for bytes held elsewhere
  std::string_view image_;
  RecordingStart start_;
};

}  // namespace taliro::core
