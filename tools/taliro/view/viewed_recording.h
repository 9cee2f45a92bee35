#pragma once
// A recording file opened for viewing: mapped read-only, the recording found behind our player, behind a
// Windows player or from the start of the file, and read the way the player reads it. Nothing of the file
// is ever run. Opening reads the header; the frame entries are cut afterwards, once the password (if the
// recording has one) has been given.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/opened_recording.h"
#include "platform/result.h"
#include "taliro/seek/composition_basis.h"

namespace taliro::tools::view {

class ViewedRecording {
 public:
  // An error when the file cannot be read or holds no recording, saying which. The file is read
  // through on up to threads threads.
  static Result<ViewedRecording> open(const std::string& path, unsigned threads);

  const core::HeaderValues& header() const { return *opened_.header(); }
  core::RecordingPlacement placement() const { return opened_.file().start().placement; }
  // Whether a password typed as UTF-8 lets the recording be shown; true for one without a password.
  bool opensWith(std::string_view typed) const;
  // Cuts sections 1, 3 and 4 into frame entries; an error when the machine cannot hold the lists.
  std::optional<Error> readFrames();
  const core::FrameEntries& frames() const { return opened_.frames(); }
  // What composing takes, with the font size in points turned to pixels at this many dots per inch.
  seek::CompositionBasis basis(int dotsPerInch) const;

 private:
  explicit ViewedRecording(core::OpenedRecording opened) : opened_(std::move(opened)) {}

  core::OpenedRecording opened_;
};

}  // namespace taliro::tools::view
