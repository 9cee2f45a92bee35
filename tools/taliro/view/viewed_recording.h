#pragma once
// A recording file opened for viewing: mapped read-only, the recording found behind our player, behind a
// Windows player or from the start of the file, and read the way the player reads it. Nothing of the file
// is ever run. Opening reads the header; the frame entries are cut afterwards, once the password (if the
// recording has one) has been given.
#include <optional>
#include <string>

#include "core/parsed_recording.h"
#include "core/recording_file.h"
#include "platform/result.h"
#include "taliro/seek/composition_basis.h"

namespace taliro::tools::view {

class ViewedRecording {
 public:
  // An error when the file cannot be read or holds no recording, saying which. threads map the file's
  // pages before it is read through.
  static Result<ViewedRecording> open(const std::string& path, unsigned threads);

  const core::HeaderValues& header() const { return header_; }
  core::RecordingPlacement placement() const { return file_.start().placement; }
  // Cuts sections 1, 3 and 4 into frame entries; an error when the machine cannot hold the lists.
  std::optional<Error> readFrames();
  const core::FrameEntries& frames() const { return frames_; }
  // What composing takes, with the font size in points turned to pixels at this many dots per inch.
  seek::CompositionBasis basis(int dotsPerInch) const;

 private:
  core::RecordingFile file_;
  core::CutRecording cut_;
  core::HeaderValues header_;
  core::FrameEntries frames_;
};

}  // namespace taliro::tools::view
