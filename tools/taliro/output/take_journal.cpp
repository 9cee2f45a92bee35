#include "taliro/output/take_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "taliro/output/file_copy.h"
#include "taliro/output/take_journal_format.h"

namespace taliro::tools {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view journalSuffix = ".journal";
// What mkostemp puts after "OUTPUT.".
constexpr std::size_t temporarySuffixLength = 6;

// 0, or the errno of the write or the sync that failed.
int syncedWrite(int fd, std::string_view bytes) {
  if (const int cause = writeAllGivingErrno(fd, bytes)) return cause;
  return ::fdatasync(fd) == 0 ? 0 : errno;
}

}  // namespace

std::string TakeJournal::pathFor(const std::string& temporaryPath) {
  return temporaryPath + std::string(journalSuffix);
}

Result<std::unique_ptr<TakeJournal>> TakeJournal::create(const std::string& outputPath,
                                                         const std::string& temporaryPath,
                                                         const RecordingHeader& header,
                                                         std::uint64_t playerBytes) {
  const std::string path = pathFor(temporaryPath);
  // Its header may hold the password: for the owner alone, like the temporary file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0)
    return makeError(outputPath + ": cannot create the journal beside it (" + std::strerror(errno) + ")");
  std::unique_ptr<TakeJournal> journal(new TakeJournal(path, fd));
  const std::string opening = journalOpeningOf(header, playerBytes);
  if (const int error = syncedWrite(fd, opening)) {
    return makeError(outputPath + ": cannot write the journal (" + std::strerror(error) + ")");
  }
  journal->bytes_ = journal->openingBytes_ = opening.size();
  return journal;
}

TakeJournal::~TakeJournal() {
  ::close(fd_);
  if (!kept_) ::unlink(path_.c_str());
}

void TakeJournal::add(std::uint64_t pictureEnd, const RecordedFrame& frame) {
  pending_ += journalLineOf(pictureEnd, frame);
}

// The first frame at once, so that a take killed early still holds a recording.
bool TakeJournal::syncDue() const {
  if (bytes_ == openingBytes_ && !pending_.empty()) return true;
  return std::chrono::steady_clock::now() - lastSync_ >= journalSyncInterval;
}

int TakeJournal::sync(int pictureFd) {
  lastSync_ = std::chrono::steady_clock::now();
  if (::fdatasync(pictureFd) != 0) return errno;
  if (pending_.empty()) return 0;
  if (const int error = syncedWrite(fd_, pending_)) {
    // A torn line would end the journal there for good: what a later sync adds must follow whole lines.
    if (::ftruncate(fd_, static_cast<off_t>(bytes_)) == 0) ::lseek(fd_, static_cast<off_t>(bytes_), SEEK_SET);
    return error;
  }
  bytes_ += pending_.size();
  pending_.clear();
  return 0;
}

std::vector<std::string> leftoverTakesBeside(const std::string& outputPath) {
  const fs::path output(outputPath);
  const fs::path folder = output.parent_path().empty() ? fs::path(".") : output.parent_path();
  const std::string prefix = output.filename().string() + ".";
  std::vector<std::string> takes;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != prefix.size() + temporarySuffixLength + journalSuffix.size() ||
        !name.starts_with(prefix) || !name.ends_with(journalSuffix)) {
      continue;
    }
    const std::string take =
        (output.parent_path() / name.substr(0, name.size() - journalSuffix.size())).string();
    if (fs::is_regular_file(take, error)) takes.push_back(take);
  }
  return takes;
}

}  // namespace taliro::tools
