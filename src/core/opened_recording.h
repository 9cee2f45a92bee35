#pragma once
// A recording opened the one way every front end opens it, in the player's order and in two steps. The
// first takes the file and what it is (where the recording starts, behind which player), cuts the four
// sections and reads the header; the second, once the password rule let the recording be shown (a front
// end asks for the password in between), reads the frame entries. A recording that fails on the way is
// still opened, with its failure and what was read before it, so that the player raises the failure where
// it would and the tools say it in their own words.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/failure.h"
#include "core/parsed_recording.h"
#include "core/recording_file.h"
#include "platform/result.h"

namespace taliro::core {

class OpenedRecording {
 public:
  // An error only when the file cannot be mapped, is not a regular file, or is empty. The pass over the
  // file that finds its sections and frames runs on up to threads threads, each reading its share of the
  // pages (0 is one).
  static Result<OpenedRecording> open(const std::string& path, unsigned threads = 0);
  // The same over bytes someone else holds for as long as this is used (the player's own file).
  static OpenedRecording of(std::string_view image);

  const RecordingFile& file() const { return file_; }

  // The failure of cutting the sections or reading the header; none when all seven fields were read.
  const std::optional<Failure>& headerFailure() const { return headerFailure_; }
  // Set once the sections were cut, even when the header then fails.
  const std::optional<Sections>& sections() const { return sections_; }
  // Set once the header text was cut into fields, even when one of the seven is missing.
  const std::optional<Header>& headerFields() const { return headerFields_; }
  // Set when all seven fields were there.
  const std::optional<HeaderValues>& header() const { return header_; }

  // The second step: the frame entries of sections 1, 3 and 4. The failure when their lists do not fit
  // the machine, or the header's failure when there is no header to go on from; a second call gives
  // what the first gave.
  std::optional<Failure> readFrames();
  const FrameEntries& frames() const& { return frames_; }
  // Taken by whoever keeps them longer than the recording (the player's model).
  FrameEntries frames() && { return std::move(frames_); }

 private:
  OpenedRecording(RecordingFile file, unsigned threads);
  void readHeader(unsigned threads);

  RecordingFile file_;
  std::optional<Failure> headerFailure_;
  std::optional<Sections> sections_;
  std::optional<Header> headerFields_;
  std::optional<HeaderValues> header_;
  // The cut until the frames are read: it already holds section 1's frame entries.
  std::optional<CutRecording> cut_;
  FrameEntries frames_;
  std::optional<Failure> framesFailure_;
};

}  // namespace taliro::core
