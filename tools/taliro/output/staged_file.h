#pragma once
// Output that appears only when it is complete, and only in a place checkOutputFile (checkOutputFolder for
// a folder) allows, looked at when it is made and again before the rename. A file is written under a
// temporary name beside its target and renamed over it by commit(); a folder of files (a PNG sequence) is
// written into a temporary folder beside its target and moved into place the same way. Whatever is not
// committed, because the command failed or was interrupted, is removed when the object goes.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"

namespace taliro::tools {

class StagedFile {
 public:
  // Errors name path.
  static Result<StagedFile> create(const std::string& path, mode_t mode = 0644);
  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&&) = delete;
  StagedFile(const StagedFile&) = delete;
  ~StagedFile();

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  const std::string& temporaryPath() const { return temporaryPath_; }

  // Flushes to disk, sets the mode and renames the file into place.
  std::optional<Error> commit();
  // Leaves the temporary file where it is when the object goes.
  void keep() { committed_ = true; }

 private:
  StagedFile(std::string path, std::string temporaryPath, int fd, mode_t mode);
  std::string path_;
  std::string temporaryPath_;
  int fd_ = -1;
  mode_t mode_ = 0644;
  bool committed_ = false;
};

// Files that go into one folder, named at commit: the i-th file written (from 0) gets finalNames[i].
class StagedFolder {
 public:
  // The temporary folder goes inside finalFolder when it exists, else beside it.
  static Result<StagedFolder> create(const std::string& finalFolder);
  StagedFolder(StagedFolder&& other) noexcept;
  StagedFolder& operator=(StagedFolder&&) = delete;
  StagedFolder(const StagedFolder&) = delete;
  ~StagedFolder();

  // Where the next file is to be written; it counts as written from then on.
  std::string nextFilePath();
  std::size_t fileCount() const { return fileCount_; }

  // Renames every file to its final name (one name per file). A folder that did not exist is the
  // temporary one renamed, so it appears at once with all its files.
  std::optional<Error> commit(const std::vector<std::string>& finalNames);

 private:
  StagedFolder(std::string finalFolder, std::string temporaryFolder, bool insideFinal);
  std::string stagedPath(std::size_t index) const;
  std::string finalFolder_;
  std::string folder_;  // the temporary one
  bool insideFinal_ = false;
  std::size_t fileCount_ = 0;
  bool committed_ = false;
};

}  // namespace taliro::tools
