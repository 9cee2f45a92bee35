#pragma once
// A recording written to disk while it is made. The bare player and then the picture section go into a
// temporary file beside the output as frames come, so memory holds no more than the frame at hand; the
// tile lists and pointers (a few bytes a frame) are kept and appended with the header at the end.
// Only finish() puts the file in place, with mode 0755; a recording that is not finished, or whose
// writing failed, leaves nothing behind.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "taliro/output/staged_file.h"
#include "taliro/recording_writer.h"

namespace taliro::tools {

class RecordingFileWriter {
 public:
  // Creates the temporary file beside path and writes the bare player into it.
  static Result<std::unique_ptr<RecordingFileWriter>> create(const std::string& path,
                                                             std::string_view barePlayer);
  RecordingFileWriter(const RecordingFileWriter&) = delete;
  RecordingFileWriter& operator=(const RecordingFileWriter&) = delete;

  // Errors name the output path; after one, every call gives it again and nothing more is written.
  std::optional<Error> appendFrame(const RecordedFrame& frame);

  // Appends the header, the tile lists and the pointers, flushes, sets the mode and renames the file
  // into place. An empty last picture entry would not count as a frame, so a last frame without tiles
  // is first given the picture closingPicture makes (one tile of that frame, encoded again).
  using ClosingPicture = std::function<Result<TilePicture>()>;
  std::optional<Error> finish(const RecordingHeader& header, const ClosingPicture& closingPicture);

  std::size_t frameCount() const { return frameCount_; }
  std::size_t tileCount() const { return tileCount_; }
  std::uint64_t recordingBytes() const { return fileBytes_ - playerBytes_; }
  std::uint64_t fileBytes() const { return fileBytes_; }
  const std::string& temporaryPath() const { return file_.temporaryPath(); }

 private:
  explicit RecordingFileWriter(StagedFile file) : file_(std::move(file)) {}
  std::optional<Error> write(std::string_view bytes);
  std::optional<Error> flush();
  std::optional<Error> fail(const std::string& what);
  std::optional<Error> closeLastFrame(const ClosingPicture& closingPicture);

  StagedFile file_;
  std::string buffer_;  // the pieces of one frame, handed to the system in one write
  std::string tileLists_;
  std::string pointers_;
  std::optional<Error> failure_;
  std::size_t frameCount_ = 0;
  std::size_t tileCount_ = 0;
  std::size_t lastFrameTiles_ = 0;
  std::uint64_t playerBytes_ = 0;
  std::uint64_t fileBytes_ = 0;
};

}  // namespace taliro::tools
