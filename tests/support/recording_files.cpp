#include "support/recording_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "support/file_bytes.h"

namespace taliro::test {

std::string bareTestPlayer() {
  return readWholeFile(TALIRO_PLAYER_PATH);
}

std::string makeTemporaryFolder() {
  std::string pattern = "/tmp/taliro-test-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

std::string writePlayableRecording(std::string_view recording, const std::string& name) {
  const std::string path = makeTemporaryFolder() + "/" + name;
  {
    std::ofstream file(path, std::ios::binary);
    const std::string player = bareTestPlayer();
    file.write(player.data(), static_cast<std::streamsize>(player.size()));
    file.write(recording.data(), static_cast<std::streamsize>(recording.size()));
  }
  chmod(path.c_str(), 0755);
  return path;
}

}  // namespace taliro::test
