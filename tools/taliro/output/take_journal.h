#pragma once
// The journal file of a take (its lines are in take_journal_format.h), beside the take's temporary file,
// as TEMPORARY.journal. Frames are added as they are written and made recoverable by sync(): the
// picture bytes reach the disk first, then the lines that point at them, so that no line names bytes a
// power loss could still take back. The file goes with the object unless it is kept for `taliro recover`.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/result.h"
#include "taliro/recording_writer.h"

namespace taliro::tools {

// At most this long passes between syncs while frames come.
inline constexpr std::chrono::milliseconds journalSyncInterval{500};

class TakeJournal {
 public:
  static std::string pathFor(const std::string& temporaryPath);
  // Writes and syncs the opening lines; errors name outputPath.
  static Result<std::unique_ptr<TakeJournal>> create(const std::string& outputPath,
                                                     const std::string& temporaryPath,
                                                     const RecordingHeader& header,
                                                     std::uint64_t playerBytes);
  ~TakeJournal();
  TakeJournal(const TakeJournal&) = delete;
  TakeJournal& operator=(const TakeJournal&) = delete;

  // A frame whose picture entry ends at pictureEnd in the temporary file.
  void add(std::uint64_t pictureEnd, const RecordedFrame& frame);
  bool syncDue() const;
  // Syncs pictureFd, then writes and syncs the lines added since the last time. 0, or the errno of what
  // failed (the caller tells a full disk from other failures by it).
  int sync(int pictureFd);
  void keep() { kept_ = true; }

 private:
  TakeJournal(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  std::string path_;
  int fd_ = -1;
  std::string pending_;
  std::uint64_t bytes_ = 0;  // whole lines on disk
  std::uint64_t openingBytes_ = 0;
  std::chrono::steady_clock::time_point lastSync_ = std::chrono::steady_clock::now();
  bool kept_ = false;
};

// The takes killed recorders left beside outputPath: their temporary files, each with its journal.
std::vector<std::string> leftoverTakesBeside(const std::string& outputPath);

}  // namespace taliro::tools
