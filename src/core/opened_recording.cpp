/*
 * Opens a recording in two steps that keep their results and failures as members instead of
 * throwing them away. The constructor cuts the sections and reads the header; readFrames then uses
 * up the stored cut to fill the frame lists.
 */
#include "core/opened_recording.h"

#include <algorithm>
#include <utility>

namespace taliro::core {

Result<OpenedRecording> OpenedRecording::open(const std::string& path, unsigned threads) {
  Result<RecordingFile> file = RecordingFile::open(path);
  if (!file) return file.error();
  return OpenedRecording(std::move(*file), std::max(1u, threads));
}

OpenedRecording OpenedRecording::of(std::string_view image) {
  return OpenedRecording(RecordingFile::of(image), 1);
}

OpenedRecording::OpenedRecording(RecordingFile file, unsigned threads) : file_(std::move(file)) {
  readHeader(threads);
}

void OpenedRecording::readHeader(unsigned threads) {
  // One pass finds the sections and section 1's frame entries; the rest waits for readFrames.
  Checked<CutRecording> cut = cutRecording(file_.recording(), threads);
  if (!cut) {
    headerFailure_ = cut.error();
    return;
  }
  // Stored before the header is read, so the sections stay available when a later step fails.
  sections_ = cut->sections;
  cut_ = std::move(*cut);
  Checked<Header> fields = Header::of(sections_->header);
  if (!fields) {
    headerFailure_ = fields.error();
    return;
  }
  headerFields_ = std::move(*fields);
  Checked<HeaderValues> values = readHeaderValues(*headerFields_);
  if (!values) {
    headerFailure_ = values.error();
    return;
  }
  header_ = *values;
}

std::optional<Failure> OpenedRecording::readFrames() {
  // A header failure comes first, even though a cut may already be stored.
  if (headerFailure_) return headerFailure_;
  if (!cut_) return framesFailure_;
  Checked<FrameEntries> frames = readFrameEntries(std::move(*cut_));
  // A moved-from optional still counts as set; the reset makes a second call return the stored
  // outcome.
  cut_.reset();
  if (frames) {
    frames_ = std::move(*frames);
  } else {
    framesFailure_ = frames.error();
  }
  return framesFailure_;
}

}  // namespace taliro::core
