#include "taliro/output/recording_file_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/container_format.h"

namespace taliro::tools {
namespace {

constexpr mode_t executableMode = 0755;
std::string systemError(const std::string& what) {
  return what + " (" + std::strerror(errno) + ")";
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
  return file;
}

std::optional<Error> RecordingFileWriter::fail(const std::string& what) {
  failure_ = makeError(file_.path() + ": " + what);
  return failure_;
}

std::optional<Error> RecordingFileWriter::flush() {
  std::string_view rest = buffer_;
  while (!rest.empty()) {
    const ssize_t written = ::write(file_.fd(), rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return fail(systemError("cannot write"));
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  buffer_.clear();
  return std::nullopt;
}

std::optional<Error> RecordingFileWriter::write(std::string_view bytes) {
  if (failure_) return failure_;
  buffer_.append(bytes);
  fileBytes_ += bytes.size();
  return std::nullopt;
}

std::optional<Error> RecordingFileWriter::appendFrame(const RecordedFrame& frame) {
  if (failure_) return failure_;
  if (auto error = checkFrameTiles(frameCount_ + 1, frame)) return error;
  if (frameCount_ > 0) {
    tileLists_.append(core::frameSeparator);
    pointers_.append(core::frameSeparator);
    if (auto error = write(core::frameSeparator)) return error;
  }
  if (auto error = write(pictureEntryOf(frame))) return error;
  if (auto error = flush()) return error;
  tileLists_.append(tileListEntryOf(frame));
  pointers_.append(pointerEntryOf(frame));
  ++frameCount_;
  tileCount_ += frame.tiles.size();
  lastFrameTiles_ = frame.tiles.size();
  return std::nullopt;
}

std::optional<Error> RecordingFileWriter::closeLastFrame(const ClosingPicture& closingPicture) {
  if (lastFrameTiles_ > 0) return std::nullopt;
  auto picture = closingPicture();
  if (!picture) return fail(picture.error().what);
  RecordedFrame alone;
  alone.tiles.push_back(std::move(*picture));
  if (auto error = checkFrameTiles(frameCount_, alone)) return error;
  // The entry is the last thing written so far, so the picture simply follows it.
  if (auto error = write(alone.tiles[0].bytes)) return error;
  tileLists_.append(tileListEntryOf(alone));
  ++tileCount_;
  lastFrameTiles_ = 1;
  return std::nullopt;
}

std::optional<Error> RecordingFileWriter::finish(const RecordingHeader& header,
                                                 const ClosingPicture& closingPicture) {
  if (failure_) return failure_;
  if (frameCount_ == 0) return fail("a recording needs at least one frame");
  if (auto error = checkHeader(header)) return fail(error->what);
  if (auto error = closeLastFrame(closingPicture)) return error;
  const std::string headerText = headerSectionOf(header);
  for (std::string_view piece :
       {core::sectionMarker, std::string_view(headerText), core::sectionMarker, std::string_view(tileLists_),
        core::sectionMarker, std::string_view(pointers_)}) {
    if (auto error = write(piece)) return error;
  }
  if (auto error = flush()) return error;
  failure_ = file_.commit();
  return failure_;
}

}  // namespace taliro::tools
