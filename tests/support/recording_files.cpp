#include "support/recording_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "core/container_format.h"
#include "support/file_bytes.h"

namespace taliro::test {

std::string bareTestPlayer() {
  return readWholeFile(TALIRO_PLAYER_PATH);
}

namespace {

// The folders this test process made, removed when it ends. A child forked by a death test ends through
// the same destructor, so only the process that made a folder removes it.
class TemporaryFolders {
 public:
  std::string make() {
    std::string pattern = "/tmp/taliro-test-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    // Only the list needs the lock; mkdtemp picks a unique name by itself.
    const std::lock_guard lock(mutex_);
    made_.push_back(pattern);
    return pattern;
  }
  ~TemporaryFolders() {
    if (getpid() != owner_) return;
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    for (const std::string& folder : made_) std::filesystem::remove_all(folder, ignored);
  }

 private:
  const pid_t owner_ = getpid();
  std::mutex mutex_;
  std::vector<std::string> made_;
};

TemporaryFolders& temporaryFolders() {
  static TemporaryFolders folders;
  return folders;
}

}  // namespace

std::string makeTemporaryFolder() {
  return temporaryFolders().make();
}

std::string writePlayableRecording(std::string_view recording, const std::string& name) {
  return writeRecordingBehind(TALIRO_PLAYER_PATH, recording, name);
}

std::string writeRecordingBehind(const std::string& playerPath, std::string_view recording,
                                 const std::string& name) {
  const std::string path = makeTemporaryFolder() + "/" + name;
  {
    // The inner block closes the file before the path is returned: Linux refuses to execute a file
    // still open for writing.
    std::ofstream file(path, std::ios::binary);
    const std::string player = readWholeFile(playerPath);
    file.write(player.data(), static_cast<std::streamsize>(player.size()));
    file.write(recording.data(), static_cast<std::streamsize>(recording.size()));
  }
  chmod(path.c_str(), 0755);
  return path;
}

std::string cutShortAfterHeader(std::string_view recording) {
  const std::size_t headerStart = recording.find(core::sectionMarker);
  return std::string(recording.substr(0, recording.find(core::sectionMarker, headerStart + 1)));
}

}  // namespace taliro::test
