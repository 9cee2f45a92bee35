#include "taliro/edit/recording_edit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "core/container_format.h"
#include "core/parsed_recording.h"
#include "core/recording_file.h"
#include "taliro/output/replacement_file.h"

namespace taliro::tools {
namespace {

class SourceDescriptor {
 public:
  explicit SourceDescriptor(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~SourceDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  SourceDescriptor(const SourceDescriptor&) = delete;
  SourceDescriptor& operator=(const SourceDescriptor&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// The input's permissions; a file that gets a player in front can also be run by whoever may read it.
mode_t outputMode(int fd, bool playerInFront) {
  struct stat status {};
  mode_t mode = ::fstat(fd, &status) == 0 ? status.st_mode & 07777 : 0644;
  if (playerInFront) mode |= (mode & 0444) >> 2;
  return mode;
}

// Pieces of the copy between two looks at whether the user asked to stop: small enough to stop within
// a fraction of a second, large enough for the kernel to copy at full speed.
constexpr std::uint64_t copyPieceBytes = std::uint64_t{64} << 20;

// Copies length bytes from offset, piece by piece; false when a stop was asked for.
Result<bool> copyRange(ReplacementFile& out, int fd, std::uint64_t offset, std::uint64_t length,
                       const std::function<bool()>& stopRequested) {
  while (length > 0) {
    if (stopRequested && stopRequested()) return false;
    const std::uint64_t piece = std::min(length, copyPieceBytes);
    if (auto error = out.copyFrom(fd, offset, piece)) return *error;
    offset += piece;
    length -= piece;
  }
  return true;
}

}  // namespace

Result<EditSummary> editRecording(const RecordingEdit& edit) {
  auto file = core::RecordingFile::open(edit.inputPath);
  if (!file) return file.error();
  auto cut = core::cutRecording(file->recording());
  if (!cut) {
    const core::Failure& failure = cut.error();
    return makeError(edit.inputPath + " is not a recording: " +
                     (failure.kind == core::Failure::Kind::runtimeError
                          ? "it holds " + std::to_string(failure.index - 1) + " of the " +
                                std::to_string(core::sectionCount) + " sections"
                          : failure.describe()));
  }
  const core::Sections* sections = &cut->sections;
  // Moving a recording behind another player leaves even a broken header as it is.
  auto header = edit.headerChanges.empty() ? std::string(sections->header)
                                           : editHeaderSection(sections->header, edit.headerChanges);
  if (!header) return makeError(edit.inputPath + ": " + header.error().what);

  const std::string_view image = file->image();
  const auto offsetOf = [&](std::string_view piece) {
    return static_cast<std::uint64_t>(piece.data() - image.data());
  };
  const std::uint64_t recordingStart = file->start().offset;
  const std::uint64_t headerStart = offsetOf(sections->header);
  const std::uint64_t headerEnd = headerStart + sections->header.size();
  const std::string_view player =
      edit.barePlayer ? std::string_view(*edit.barePlayer) : image.substr(0, recordingStart);

  SourceDescriptor source(edit.inputPath);
  if (source.fd() < 0) return makeError(edit.inputPath + ": cannot be read");
  auto output = ReplacementFile::create(edit.outputPath);
  if (!output) return output.error();
  ReplacementFile& out = **output;
  if (auto error = out.write(player)) return *error;
  auto copied = copyRange(out, source.fd(), recordingStart, headerStart - recordingStart, edit.stopRequested);
  if (copied && *copied) {
    if (auto error = out.write(*header)) return *error;
    copied = copyRange(out, source.fd(), headerEnd, image.size() - headerEnd, edit.stopRequested);
  }
  if (!copied) return copied.error();
  // Dropping the unfinished file removes it.
  if (!*copied) return EditSummary{.interrupted = true};
  if (auto error = out.commit(outputMode(source.fd(), !player.empty()))) return *error;
  return EditSummary{out.bytesWritten(), image.size() - recordingStart - sections->header.size()};
}

}  // namespace taliro::tools
