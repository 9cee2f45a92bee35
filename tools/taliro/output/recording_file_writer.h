#pragma once
// A recording written to disk while it is made. The bare player and then the picture section go into a
// temporary file beside the output as frames come, so memory holds no more than the frame at hand; the
// tile lists and pointers (a few bytes a frame) are kept and appended with the header at the end.
// Only finish() puts the file in place, with mode 0755; a recording that is not finished, or whose
// writing failed, leaves nothing behind.
//
// A take (the recorder's file) is kept recoverable besides: a journal beside the temporary file names
// every frame written (see take_journal.h), and room for the closing sections is reserved on the disk
// ahead of each frame, so that a full disk ends the take with the frames that fit instead of losing it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "taliro/output/latest_pictures.h"
#include "taliro/output/staged_file.h"
#include "taliro/output/take_journal.h"
#include "taliro/recording_writer.h"

namespace taliro::tools {

class RecordingFileWriter {
 public:
  // Creates the temporary file beside path and writes the bare player into it.
  static Result<std::unique_ptr<RecordingFileWriter>> create(const std::string& path, std::string_view barePlayer);
  // The same for a take, whose header is known from the start and goes into its journal.
  static Result<std::unique_ptr<RecordingFileWriter>> createTake(const std::string& path,
                                                           std::string_view barePlayer,
                                                           const RecordingHeader& header);
  RecordingFileWriter(const RecordingFileWriter&) = delete;
  RecordingFileWriter& operator=(const RecordingFileWriter&) = delete;

  // Errors name the output path; after one, every call gives it again and nothing more is written. A
  // take whose disk is full is full() after the error: the frame did not fit, and the file can still be
  // finished with every frame before it.
  std::optional<Error> appendFrame(const RecordedFrame& frame);
  bool full() const { return full_; }

  // Appends the header, the tile lists and the pointers, flushes, sets the mode and renames the file
  // into place. A last frame without tiles first gets a tile's latest picture once more (see
  // latest_pictures.h).
  std::optional<Error> finish(const RecordingHeader& header);

  // After a take could not be finished: its temporary file and journal stay for `taliro recover`, and
  // the temporary file's path is given back; nullopt when the take holds no frame to recover.
  std::optional<std::string> keepTake();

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
  std::optional<Error> writeFailed(int cause);
  std::optional<Error> reserve(std::uint64_t bytes);
  std::optional<Error> noRoom(int cause);
  std::optional<Error> prepareTakeFor(const RecordedFrame& frame);
  std::uint64_t closingBytesAfter(const RecordedFrame& frame) const;
  Result<TilePicture> closingPicture();
  std::optional<Error> closeLastFrame();

  StagedFile file_;
  std::unique_ptr<TakeJournal> journal_;
  std::string buffer_;  // the pieces of one frame, handed to the system in one write
  std::string tileLists_;
  std::string pointers_;
  LatestPictures latest_;
  std::optional<Error> failure_;
  bool full_ = false;
  bool reserving_ = false;
  std::size_t headerBytes_ = 0;
  std::size_t frameCount_ = 0;
  std::size_t tileCount_ = 0;
  std::size_t lastFrameTiles_ = 0;
  std::uint64_t playerBytes_ = 0;
  std::uint64_t fileBytes_ = 0;
  std::uint64_t wholeFrameBytes_ = 0;  // on disk up to the end of the last frame
  std::uint64_t reservedEnd_ = 0;
};

}  // namespace taliro::tools
