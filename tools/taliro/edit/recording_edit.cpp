#include "taliro/edit/recording_edit.h"

#include <sys/types.h>

#include <algorithm>

#include "core/opened_recording.h"
#include "platform/input_file.h"
#include "taliro/output/file_copy.h"
#include "taliro/output/staged_file.h"
#include "taliro/reading/recording_refusal.h"

namespace taliro::tools {
namespace {

// The input's permissions; a file that gets a player in front can also be run by whoever may read it.
mode_t outputMode(const platform::InputFile& input, bool playerInFront) {
  mode_t mode = input.mode() & 07777;
  if (playerInFront) mode |= (mode & 0444) >> 2;
  return mode;
}

// Pieces of the copy between two looks at whether the user asked to stop: small enough to stop within
// a fraction of a second, large enough for the kernel to copy at full speed.
constexpr std::uint64_t copyPieceBytes = std::uint64_t{64} << 20;

// The output file as it is written: the bytes given and the ranges of the input, with a look at whether
// a stop was asked for before each piece of a range.
class OutputWriter {
 public:
  OutputWriter(StagedFile& file, int input, const std::function<bool()>& stopRequested)
      : file_(file), input_(input), stopRequested_(stopRequested) {}

  std::optional<Error> write(std::string_view bytes) {
    written_ += bytes.size();
    return named(writeAll(file_.fd(), bytes));
  }
  // False when a stop was asked for.
  Result<bool> copy(std::uint64_t offset, std::uint64_t length) {
    while (length > 0) {
      if (stopRequested_ && stopRequested_()) return false;
      const std::uint64_t piece = std::min(length, copyPieceBytes);
      if (auto error = named(copyRange(input_, offset, piece, file_.fd()))) return *error;
      offset += piece;
      length -= piece;
      written_ += piece;
    }
    return true;
  }
  std::uint64_t written() const { return written_; }

 private:
  std::optional<Error> named(std::optional<Error> error) const {
    if (!error) return std::nullopt;
    return makeError(file_.path() + ": " + error->what);
  }

  StagedFile& file_;
  int input_;
  const std::function<bool()>& stopRequested_;
  std::uint64_t written_ = 0;
};

}  // namespace

Result<EditSummary> editRecording(const RecordingEdit& edit) {
  auto opened = openRecording(edit.inputPath);
  if (!opened) return opened.error();
  // Only the sections are needed: the header is edited field by field, or left as it is.
  if (!opened->sections()) return refusedRecording(edit.inputPath, *opened->headerFailure());
  const core::RecordingFile& file = opened->file();
  const core::Sections* sections = &*opened->sections();
  // Moving a recording behind another player leaves even a broken header as it is.
  auto header = edit.headerChanges.empty() ? std::string(sections->header)
                                           : editHeaderSection(sections->header, edit.headerChanges);
  if (!header) return makeError(edit.inputPath + ": " + header.error().what);

  const std::string_view image = file.image();
  const auto offsetOf = [&](std::string_view piece) {
    return static_cast<std::uint64_t>(piece.data() - image.data());
  };
  const std::uint64_t recordingStart = file.start().offset;
  const std::uint64_t headerStart = offsetOf(sections->header);
  const std::uint64_t headerEnd = headerStart + sections->header.size();
  const std::string_view player =
      edit.barePlayer ? std::string_view(*edit.barePlayer) : image.substr(0, recordingStart);

  auto source = platform::InputFile::open(edit.inputPath);
  if (!source) return makeError(edit.inputPath + ": " + source.error().what);
  auto output = StagedFile::create(edit.outputPath, outputMode(*source, !player.empty()));
  if (!output) return output.error();
  OutputWriter out(*output, source->fd(), edit.stopRequested);
  if (auto error = out.write(player)) return *error;
  auto copied = out.copy(recordingStart, headerStart - recordingStart);
  if (copied && *copied) {
    if (auto error = out.write(*header)) return *error;
    copied = out.copy(headerEnd, image.size() - headerEnd);
  }
  if (!copied) return copied.error();
  // The unfinished file goes with the staged file.
  if (!*copied) return EditSummary{.interrupted = true};
  if (auto error = output->commit()) return *error;
  return EditSummary{out.written(), image.size() - recordingStart - sections->header.size()};
}

}  // namespace taliro::tools
