/*
 * Writes a recording behind a copy of the bare player, in a staged file that finish() commits as
 * its last step. appendFrame() puts the pictures into the file at once and gathers tile lists and
 * pointers in memory; finish() writes the header and these two lists after the pictures. Bytes
 * pass through buffer_ to flush(), and fileBytes_ counts the buffered ones too. A failure kept in
 * failure_ stops later frames, but a take that ran out of room can still be finished from its last
 * whole frame.
 */
#include "taliro/output/recording_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/container_format.h"
#include "taliro/output/file_copy.h"

namespace taliro::tools {
namespace {

constexpr mode_t executableMode = 0755;
// More than one frame's tile list entry (100 numbers) and pointer entry with their separators.
constexpr std::uint64_t frameListBytes = 512;
// Room is reserved this far ahead, so that most frames find it reserved already.
constexpr std::uint64_t reserveAhead = std::uint64_t{1} << 20;

std::string systemError(const std::string& what, int cause) {
  return what + " (" + std::strerror(cause) + ")";
}

// A full disk, a used-up quota and a file size limit are treated alike; the last arrives as EFBIG
// because main() ignores SIGXFSZ.
bool isNoRoom(int cause) {
  return cause == ENOSPC || cause == EDQUOT || cause == EFBIG;
}


}  // namespace

Result<std::unique_ptr<RecordingFileWriter>> RecordingFileWriter::create(const std::string& path,
                                                                         std::string_view barePlayer) {
  if (path.empty()) return makeError("no output file given: use -o FILE");
  auto staged = StagedFile::create(path, executableMode);
  if (!staged) return staged.error();
  std::unique_ptr<RecordingFileWriter> file(new RecordingFileWriter(std::move(*staged)));
  if (auto error = file->write(barePlayer)) return *error;
  if (auto error = file->flush()) return *error;
  file->playerBytes_ = barePlayer.size();
  // Until a frame is written, the end of the player is the point a take's failed write goes back
  // to.
  file->wholeFrameBytes_ = file->fileBytes_;
  return file;
}

Result<std::unique_ptr<RecordingFileWriter>> RecordingFileWriter::createTake(const std::string& path,
                                                                 std::string_view barePlayer,
                                                                 const RecordingHeader& header) {
  auto file = create(path, barePlayer);
  if (!file) return file;
  auto journal = TakeJournal::create(path, (*file)->temporaryPath(), header, barePlayer.size());
  if (!journal) return journal.error();
  (*file)->journal_ = std::move(*journal);
  (*file)->reserving_ = true;
  (*file)->headerBytes_ = headerSectionOf(header).size();
  return file;
}

std::optional<Error> RecordingFileWriter::fail(const std::string& what) {
  failure_ = makeError(file_.path() + ": " + what);
  return failure_;
}

// A take that ran out of room goes back to its last whole frame: what finish() writes then overwrites
// the frame cut short, and the reserved room is still there to take it.
std::optional<Error> RecordingFileWriter::writeFailed(int cause) {
  // Part of the buffer may be in the file already, so it must not be written a second time.
  buffer_.clear();
  if (!journal_ || !isNoRoom(cause)) return fail(systemError("cannot write", cause));
  if (::lseek(file_.fd(), static_cast<off_t>(wholeFrameBytes_), SEEK_SET) < 0) {
    return fail(systemError("cannot write", errno));
  }
  // Position and count go back together. If whole frames end at 5000 and a 300 byte entry fails
  // after 120, the position returns from 5120 to 5000 and fileBytes_ from 5300 to 5000.
  fileBytes_ = wholeFrameBytes_;
  return noRoom(cause);
}

std::optional<Error> RecordingFileWriter::noRoom(int cause) {
  // failure_ refuses further frames, while full_ lets finish() go on all the same.
  full_ = true;
  failure_ = makeError(file_.path() + ": " + systemError("no room left on its disk", cause));
  return failure_;
}

std::optional<Error> RecordingFileWriter::flush() {
  const int cause = writeAllGivingErrno(file_.fd(), buffer_);
  if (cause != 0) return writeFailed(cause);
  buffer_.clear();
  return std::nullopt;
}

std::optional<Error> RecordingFileWriter::write(std::string_view bytes) {
  if (failure_) return failure_;
  buffer_.append(bytes);
  fileBytes_ += bytes.size();
  return std::nullopt;
}

// What finish() still has to write if this frame turns out to be the last: header, three section
// markers, both lists as they stand, an allowance for this frame's entries in them, and perhaps
// one picture again.
std::uint64_t RecordingFileWriter::closingBytesAfter(const RecordedFrame& frame) const {
  // Only a last frame without tiles needs a picture again.
  const std::optional<StoredPicture> smallest = latest_.smallest();
  const std::uint64_t picture = frame.tiles.empty() && smallest ? smallest->size : 0;
  return headerBytes_ + 3 * core::sectionMarker.size() + tileLists_.size() + pointers_.size() +
         frameListBytes + picture;
}

std::optional<Error> RecordingFileWriter::reserve(std::uint64_t bytes) {
  const std::uint64_t needed = fileBytes_ + bytes;
  if (!reserving_ || needed <= reservedEnd_) return std::nullopt;
  int cause = 0;
  // Tried first with 1 MiB to spare, then with just what is needed, which a nearly full disk may
  // still have. At 10,000,000 bytes with 50,000 to come, the first try reserves up to 11,098,576;
  // later frames that fit below that return early.
  for (const std::uint64_t ahead : {reserveAhead, std::uint64_t{0}}) {
    if (::fallocate(file_.fd(), FALLOC_FL_KEEP_SIZE, static_cast<off_t>(fileBytes_),
                    static_cast<off_t>(needed + ahead - fileBytes_)) == 0) {
      reservedEnd_ = needed + ahead;
      return std::nullopt;
    }
    cause = errno;
    if (!isNoRoom(cause)) {
      // A file system that cannot reserve is written as it comes.
      reserving_ = false;
      return std::nullopt;
    }
  }
  return noRoom(cause);
}

// Before a frame of a take: the frames before it become recoverable about twice a second, and room for
// it and for finishing after it is reserved.
std::optional<Error> RecordingFileWriter::prepareTakeFor(const RecordedFrame& frame) {
  if (!journal_) return std::nullopt;
  if (journal_->syncDue()) {
    if (const int cause = journal_->sync(file_.fd())) {
      return isNoRoom(cause) ? noRoom(cause) : fail(systemError("cannot write the journal", cause));
    }
  }
  std::uint64_t entryBytes = core::frameSeparator.size();
  for (const TilePicture& tile : frame.tiles) entryBytes += tile.bytes.size() + core::tileSeparator.size();
  return reserve(entryBytes + closingBytesAfter(frame));
}

// The counters, lists and journal entry change only after flush() has succeeded, so a frame whose
// write fails is not counted in them. Tiles refused by checkFrameTiles() do not set failure_, so
// another frame can still be appended.
std::optional<Error> RecordingFileWriter::appendFrame(const RecordedFrame& frame) {
  if (failure_) return failure_;
  if (auto error = checkFrameTiles(frameCount_ + 1, frame)) return error;
  if (auto error = prepareTakeFor(frame)) return error;
  // Where the first tile's bytes will lie, taken before write() moves fileBytes_. If both
  // separators were one byte long and 5000 bytes were written, tiles of 300 and 200 bytes would
  // start at 5001 and 5302.
  std::uint64_t at = fileBytes_ + (frameCount_ > 0 ? core::frameSeparator.size() : 0);
  if (frameCount_ > 0) {
    if (auto error = write(core::frameSeparator)) return error;
  }
  if (auto error = write(pictureEntryOf(frame))) return error;
  if (auto error = flush()) return error;
  for (const TilePicture& tile : frame.tiles) {
    latest_.stored({tile.tileNumber, at, tile.bytes.size()});
    at += tile.bytes.size() + core::tileSeparator.size();
  }
  wholeFrameBytes_ = fileBytes_;
  if (frameCount_ > 0) {
    tileLists_.append(core::frameSeparator);
    pointers_.append(core::frameSeparator);
  }
  tileLists_.append(tileListEntryOf(frame));
  pointers_.append(pointerEntryOf(frame));
  if (journal_) journal_->add(fileBytes_, frame);
  ++frameCount_;
  tileCount_ += frame.tiles.size();
  lastFrameTiles_ = frame.tiles.size();
  return std::nullopt;
}

// Read back from the file, where the frame put it.
Result<TilePicture> RecordingFileWriter::closingPicture() {
  const std::optional<StoredPicture> smallest = latest_.smallest();
  if (!smallest) return *fail("a recording needs a picture in one of its frames");
  TilePicture picture{smallest->tileNumber, std::string(smallest->size, '\0')};
  // The bytes are in the file already because appendFrame() flushes before it tells latest_ of
  // them; pread leaves the write position alone.
  const ssize_t got =
      ::pread(file_.fd(), picture.bytes.data(), picture.bytes.size(), static_cast<off_t>(smallest->offset));
  if (got != static_cast<ssize_t>(picture.bytes.size()))
    return *fail(systemError("cannot read back a picture", got < 0 ? errno : EIO));
  return picture;
}

std::optional<Error> RecordingFileWriter::closeLastFrame() {
  if (lastFrameTiles_ > 0) return std::nullopt;
  auto picture = closingPicture();
  if (!picture) return picture.error();
  RecordedFrame alone;
  alone.tiles.push_back(std::move(*picture));
  // The entry is the last thing written so far, so the picture simply follows it.
  if (auto error = write(alone.tiles[0].bytes)) return error;
  // No frame separator is added, so picture and list entry belong to the last frame; its pointer
  // entry and the frame count stay.
  tileLists_.append(tileListEntryOf(alone));
  ++tileCount_;
  lastFrameTiles_ = 1;
  return std::nullopt;
}

std::optional<Error> RecordingFileWriter::finish(const RecordingHeader& header) {
  // Running out of room is the one failure to go on from; failure_ is then cleared because write()
  // would refuse otherwise.
  if (failure_ && !full_) return failure_;
  failure_.reset();
  if (frameCount_ == 0) return fail("a recording needs at least one frame");
  if (auto error = checkHeader(header)) return fail(error->what);
  if (auto error = closeLastFrame()) return error;
  const std::string headerText = headerSectionOf(header);
  for (std::string_view piece :
       {core::sectionMarker, std::string_view(headerText), core::sectionMarker, std::string_view(tileLists_),
        core::sectionMarker, std::string_view(pointers_)}) {
    if (auto error = write(piece)) return error;
  }
  if (auto error = flush()) return error;
  // The room reserved past the end, and a frame cut short by a full disk, go.
  if (journal_ && ::ftruncate(file_.fd(), static_cast<off_t>(fileBytes_)) != 0) {
    return fail(systemError("cannot write", errno));
  }
  failure_ = file_.commit();
  if (!failure_) journal_.reset();
  return failure_;
}

// For a take that is not finished: journal and temporary file are both kept, and the path of the
// latter is returned. There is nothing to keep without a journal or a whole frame, nor after a
// successful finish(), which drops the journal.
std::optional<std::string> RecordingFileWriter::keepTake() {
  if (!journal_ || frameCount_ == 0) return std::nullopt;
  journal_->sync(file_.fd());
  journal_->keep();
  file_.keep();
  return file_.temporaryPath();
}

}  // namespace taliro::tools
