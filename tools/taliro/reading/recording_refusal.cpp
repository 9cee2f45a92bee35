/*
 * Words the refusal of a file that holds no readable recording. openRecording singles out empty
 * files once opening has failed, and refusedRecording sorts a failure into lack of memory, no
 * recording at all, or a damaged one.
 */
#include "taliro/reading/recording_refusal.h"

#include <filesystem>

namespace taliro::tools {
namespace {

Error notARecording(const std::string& path) {
  return makeError(path + " is not a recording");
}

}  // namespace

Result<core::OpenedRecording> openRecording(const std::string& path, unsigned threads) {
  Result<core::OpenedRecording> opened = core::OpenedRecording::open(path, threads);
  if (!opened && isEmptyFile(path)) return notARecording(path);
  return opened;
}

Error refusedRecording(const std::string& path, const core::Failure& failure) {
  if (failure.kind == core::Failure::Kind::outOfMemory)
    return makeError(path + " cannot be read here: " + failure.describe());
  // Asking for section 2 means no section marker was found: these bytes were never a recording.
  if (failure.entry == core::Entry::section && failure.index <= 2) return notARecording(path);
  return makeError(path + " is not a whole recording: it is cut short or damaged (taliro info shows where)");
}

bool isEmptyFile(const std::string& path) {
  std::error_code error;
  // The size is asked only of a regular file, and an error from either call makes the answer
  // false.
  return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0 &&
         !error;
}

}  // namespace taliro::tools
