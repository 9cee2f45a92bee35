/*
 * Builds output under temporary names and moves it to its final name by rename. create() checks
 * the target and makes the temporary file or folder, the caller fills it, and commit() puts it in
 * place. While committed_ is false the destructor deletes the temporary output; a move sets the
 * flag in the source, so that only the new object cleans up.
 */
#include "taliro/output/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "taliro/output/output_target.h"

namespace taliro::tools {
namespace {

namespace fs = std::filesystem;

// A temporary folder is made for its owner alone; once in place it is an ordinary folder.
constexpr mode_t newFolderMode = 0755;

std::string reason() {
  return std::string("(") + std::strerror(errno) + ")";
}

// "name.XXXXXX" beside the target, on its file system, so that the rename cannot fail for moving across.
std::string temporaryNameBeside(const std::string& path) {
  // mkostemp and mkdtemp need the six X at the very end and write over them. leftoverTakesBeside()
  // in take_journal.cpp looks for names of this shape, so the pattern cannot change here alone.
  return path + ".XXXXXX";
}

}  // namespace

StagedFile::StagedFile(std::string path, std::string temporaryPath, int fd, mode_t mode)
    : path_(std::move(path)), temporaryPath_(std::move(temporaryPath)), fd_(fd), mode_(mode) {}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : path_(std::move(other.path_)),
      temporaryPath_(std::move(other.temporaryPath_)),
      fd_(std::exchange(other.fd_, -1)),
      mode_(other.mode_),
      committed_(std::exchange(other.committed_, true)) {}

Result<StagedFile> StagedFile::create(const std::string& path, mode_t mode) {
  if (auto error = checkOutputFile(path)) return *error;
  std::string temporary = temporaryNameBeside(path);
  // Fills in the name in place; the file is its owner's alone until commit() sets mode_.
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return makeError(path + ": cannot create a file beside it " + reason());
  return StagedFile(path, std::move(temporary), fd, mode);
}

StagedFile::~StagedFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_) ::unlink(temporaryPath_.c_str());
}

std::optional<Error> StagedFile::commit() {
  // The first error is kept and skips the later steps, except close(), which always runs. The sync
  // precedes the rename, so that the final name never stands for contents not yet flushed.
  std::optional<Error> error;
  if (::fchmod(fd_, mode_) != 0) error = makeError(path_ + ": cannot set the mode " + reason());
  if (!error && ::fsync(fd_) != 0) error = makeError(path_ + ": cannot write " + reason());
  // fd_ becomes -1 even when close() fails, or the destructor would close the same number again.
  if (::close(std::exchange(fd_, -1)) != 0 && !error) error = makeError(path_ + ": cannot write " + reason());
  // Looked at again at the last moment: what was made at the path meanwhile is not renamed over either.
  if (!error) error = checkOutputFile(path_);
  if (!error && std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
    error = makeError(path_ + ": cannot rename into place " + reason());
  }
  if (!error) committed_ = true;
  return error;
}

StagedFolder::StagedFolder(std::string finalFolder, std::string temporaryFolder, bool insideFinal)
    : finalFolder_(std::move(finalFolder)), folder_(std::move(temporaryFolder)), insideFinal_(insideFinal) {}

StagedFolder::StagedFolder(StagedFolder&& other) noexcept
    : finalFolder_(std::move(other.finalFolder_)),
      folder_(std::move(other.folder_)),
      insideFinal_(other.insideFinal_),
      fileCount_(other.fileCount_),
      committed_(std::exchange(other.committed_, true)) {}

Result<StagedFolder> StagedFolder::create(const std::string& finalFolder) {
  fs::path folder = fs::path(finalFolder).lexically_normal();
  // With the slash kept, the temporary name for a new folder would be "out/.XXXXXX", inside a
  // folder that does not exist yet, instead of "out.XXXXXX".
  if (folder.filename().empty() && folder.has_parent_path()) folder = folder.parent_path();  // "out/"
  if (auto error = checkOutputFolder(folder.string())) return *error;
  std::error_code ignored;
  const bool exists = fs::is_directory(folder, ignored);
  std::string temporary =
      exists ? (folder / ".taliro.XXXXXX").string() : temporaryNameBeside(folder.string());
  if (!::mkdtemp(temporary.data())) {
    return makeError(finalFolder + ": cannot create a folder " + (exists ? "in" : "beside") + " it " +
                     reason());
  }
  return StagedFolder(folder.string(), std::move(temporary), exists);
}

StagedFolder::~StagedFolder() {
  if (committed_) return;
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::string StagedFolder::stagedPath(std::size_t index) const {
  return (fs::path(folder_) / (std::to_string(index) + ".part")).string();
}

// Gives "0.part", then "1.part" and so on; commit() matches these numbers to finalNames and fails
// if a file it is to rename was never written.
std::string StagedFolder::nextFilePath() {
  return stagedPath(fileCount_++);
}

std::optional<Error> StagedFolder::commit(const std::vector<std::string>& finalNames) {
  // Files move up into a folder that existed; for a new one they are renamed within the temporary
  // folder, which then takes the final name itself.
  const fs::path target = insideFinal_ ? fs::path(finalFolder_) : fs::path(folder_);
  // Every name is looked at before the first rename, so that a refusal leaves the folder as it was.
  for (std::size_t i = 0; insideFinal_ && i < fileCount_ && i < finalNames.size(); ++i) {
    if (auto error = checkOutputFile((target / finalNames[i]).string())) return error;
  }
  for (std::size_t i = 0; i < fileCount_ && i < finalNames.size(); ++i) {
    const std::string name = (target / finalNames[i]).string();
    if (std::rename(stagedPath(i).c_str(), name.c_str()) != 0) {
      return makeError(name + ": cannot rename into place " + reason());
    }
  }
  // An existing folder already has its files, so the result of rmdir() is ignored. A new one gets
  // its mode before the rename, so that it never appears under its final name closed to others.
  if (insideFinal_) {
    ::rmdir(folder_.c_str());
  } else if (::chmod(folder_.c_str(), newFolderMode) != 0 ||
             std::rename(folder_.c_str(), finalFolder_.c_str()) != 0) {
    return makeError(finalFolder_ + ": cannot rename the folder into place " + reason());
  }
  committed_ = true;
  return std::nullopt;
}

}  // namespace taliro::tools
