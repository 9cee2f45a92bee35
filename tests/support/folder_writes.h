#pragma once
// Counts the files written and closed in one folder from the moment the counter is made (inotify), so a
// test can tell two writes of the same file from one.
#include <string>

namespace taliro::test {

class FolderWrites {
 public:
  explicit FolderWrites(const std::string& folder);
  ~FolderWrites();
  FolderWrites(const FolderWrites&) = delete;
  FolderWrites& operator=(const FolderWrites&) = delete;

  // The writes closed so far; returns at once.
  int count();

 private:
  int descriptor_ = -1;
  int count_ = 0;
};

}  // namespace taliro::test
