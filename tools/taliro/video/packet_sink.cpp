/*
 * Sends encoded packets to staged output that takes its final place only when finishing succeeds.
 * For a container, a muxer writes through the staged file's descriptor; for a picture sequence,
 * each packet becomes a whole file in a staged folder, and the final names are worked out at the
 * end, once the number of files is known. The two factory functions check the path, set up the
 * staging and hand back the matching sink, which is then used in the order start, write for each
 * packet, finish.
 */
#include "taliro/video/packet_sink.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "taliro/output/staged_file.h"
#include "taliro/video/av_format.h"

namespace taliro::tools::video {
namespace {

namespace fs = std::filesystem;

// Forwards to the muxer and puts the output path in front of its errors, which do not carry it.
// Errors from the staged file's commit go back unchanged.
class ContainerSink final : public PacketSink {
 public:
  ContainerSink(StagedFile file, std::unique_ptr<Muxer> muxer)
      : file_(std::move(file)), muxer_(std::move(muxer)) {}

  std::optional<Error> start(const Encoder& encoder) override { return named(muxer_->start(encoder)); }
  std::optional<Error> write(AVPacket& packet, AVRational timeBase) override {
    return named(muxer_->write(packet, timeBase));
  }
  // The muxer has to complete the container before the commit. If it fails, the function returns
  // early and the staged file is not put in place.
  std::optional<Error> finish() override {
    if (auto error = named(muxer_->finish())) return error;
    return file_.commit();
  }
  bool wantsGlobalHeader() const override { return muxer_->wantsGlobalHeader(); }
  std::uint64_t bytesWritten() const override { return muxer_->bytesWritten(); }

 private:
  std::optional<Error> named(std::optional<Error> error) const {
    if (error) return makeError(file_.path() + ": " + error->what);
    return std::nullopt;
  }
  StagedFile file_;  // outlives the muxer, which writes into it
  std::unique_ptr<Muxer> muxer_;
};

// Creates or truncates the file and writes the packet's bytes to it. The messages leave out the
// path, because the caller adds the one the user gave. An empty packet leaves an empty file and
// counts as success.
std::optional<Error> writeWholeFile(const std::string& path, const AVPacket& packet) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return makeError(std::string("cannot create a frame file (") + std::strerror(errno) + ")");
  std::size_t done = 0;
  const auto size = static_cast<std::size_t>(packet.size);
  while (done < size) {
    const ssize_t written = ::write(fd, packet.data + done, size - done);
    // A signal interrupted the call before any byte was written, so the same range is tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    // write may take less than it was offered: if 4096 of 10000 bytes went out, the next round
    // starts at offset 4096 with 5904 left.
    done += static_cast<std::size_t>(written);
  }
  // close can overwrite errno, so the cause of a failed write is kept first.
  const int savedErrno = errno;
  // close comes first in the condition so that the descriptor is released even after a short
  // write. Its own failure counts too, since some file systems report a write error only then.
  if (::close(fd) != 0 || done < size) {
    return makeError(std::string("cannot write a frame file (") +
                     std::strerror(done < size ? savedErrno : errno) + ")");
  }
  return std::nullopt;
}

// Frame numbers from 1; a folder's files have as many digits as the last number, a pattern says its own.
class SequenceSink final : public PacketSink {
 public:
  SequenceSink(std::string path, StagedFolder folder, std::string pattern, std::string extension)
      : path_(std::move(path)),
        folder_(std::move(folder)),
        pattern_(std::move(pattern)),
        extension_(std::move(extension)) {}

  std::optional<Error> start(const Encoder&) override { return std::nullopt; }
  std::optional<Error> write(AVPacket& packet, AVRational) override {
    if (auto error = writeWholeFile(folder_.nextFilePath(), packet))
      return makeError(path_ + ": " + error->what);
    // Counted only once the whole file is written, so a failed packet adds nothing.
    bytes_ += static_cast<std::uint64_t>(packet.size);
    return std::nullopt;
  }
  std::optional<Error> finish() override { return folder_.commit(finalNames()); }
  std::uint64_t bytesWritten() const override { return bytes_; }

 private:
  // Builds one name per staged file, in frame order from 1. It has to wait for finish, because the
  // zero padding depends on the final count.
  std::vector<std::string> finalNames() const {
    std::vector<std::string> names;
    const std::size_t count = folder_.fileCount();
    const std::string digits = std::to_string(count);
    for (std::size_t number = 1; number <= count; ++number) {
      if (pattern_.empty()) {
        const std::string text = std::to_string(number);
        // With 120 files, digits is "120", so number 7 gets two zeros and becomes "007.png" for
        // the extension ".png".
        names.push_back(std::string(digits.size() - text.size(), '0') + text + extension_);
        continue;
      }
      // Leaves the same 32 spare bytes as isFramePattern, for the number to be longer than its
      // field: "frame%03d.png" gives "frame007.png" for 7.
      std::vector<char> name(pattern_.size() + 32);
      av_get_frame_filename2(name.data(), static_cast<int>(name.size()), pattern_.c_str(),
                             static_cast<int>(number), 0);
      names.emplace_back(name.data());
    }
    return names;
  }

  std::string path_;
  StagedFolder folder_;
  std::string pattern_;  // the file-name part of a pattern; empty for a folder
  std::string extension_;
  std::uint64_t bytes_ = 0;
};

// Tests a name by expanding it for frame 1. The library refuses a name without a number field, one
// whose result does not fit the buffer and, as the flags are 0, one with a second number field.
bool isFramePattern(const std::string& name) {
  std::vector<char> expanded(name.size() + 32);
  return av_get_frame_filename2(expanded.data(), static_cast<int>(expanded.size()), name.c_str(), 1, 0) == 0;
}

}  // namespace

Result<std::unique_ptr<PacketSink>> containerSink(const std::string& path, const char* muxer) {
  auto file = StagedFile::create(path);
  if (!file) return file.error();
  auto opened = Muxer::open(muxer, file->fd());
  if (!opened) return makeError(path + ": " + opened.error().what);
  return std::unique_ptr<PacketSink>(new ContainerSink(std::move(*file), std::move(*opened)));
}

Result<std::unique_ptr<PacketSink>> sequenceSink(const std::string& path, std::string_view extension) {
  std::error_code ignored;
  // A trailing slash means a folder even if none exists yet. If the file system query fails,
  // is_directory returns false and the path has to pass as a pattern.
  const bool folder = path.ends_with('/') || fs::is_directory(path, ignored);
  const fs::path target(path);
  const std::string pattern = folder ? std::string() : target.filename().string();
  if (!folder && !isFramePattern(pattern)) {
    return makeError(path +
                     ": a picture sequence goes to a folder or to a name with a frame number, such as "
                     "frame%03d" +
                     std::string(extension));
  }
  // Only the last path component is a pattern: "out/frame%03d.png" is staged for "out", and a bare
  // "frame%03d.png" for the current folder.
  const std::string finalFolder =
      folder ? path : (target.has_parent_path() ? target.parent_path().string() : std::string("."));
  auto staged = StagedFolder::create(finalFolder);
  if (!staged) return staged.error();
  return std::unique_ptr<PacketSink>(
      new SequenceSink(path, std::move(*staged), pattern, std::string(extension)));
}

}  // namespace taliro::tools::video
