/*
 * Turns frames and header texts into a recording and writes it behind a bare player as one
 * executable file. pack() reads the player, buildRecording() checks the options, makes the header,
 * records the frames and has writeRecording() join them, and writeExecutable() puts the result in
 * place through a temporary file. Frames are taken in order, since each is stored as the tiles
 * that differ from the one before. The first error ends the run, and the output is written last of
 * all.
 */
#include "taliro/pack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "graphics/jpeg_codec.h"
#include "platform/elf_image.h"
#include "platform/gbk.h"
#include "taliro/encoding/tile_diff.h"
#include "taliro/frame_source.h"
#include "taliro/recording_writer.h"

namespace taliro::tools {
namespace {

constexpr mode_t executableMode = 0755;
constexpr std::uintmax_t maxPlayerBytes = std::uintmax_t{1} << 30;

struct SourceFrame {
  RgbImage image;
  PointerPosition pointer;
};

// The frames of one run, read one at a time so only two frames are ever held.
class FrameSequence {
 public:
  // A demo needs no files, so it returns before the inputs are listed. Otherwise only the names
  // are settled here; the pictures are read in frame().
  static Result<FrameSequence> open(const PackOptions& options) {
    FrameSequence sequence;
    sequence.demo_ = options.demo;
    sequence.pointer_ = options.pointer;
    if (options.demo) return sequence;
    auto files = listFrameFiles(options.inputs);
    if (!files) return files.error();
    sequence.files_ = std::move(*files);
    return sequence;
  }

  std::size_t count() const { return demo_ ? demoFrameCount : files_.size(); }

  // index has to stay below count(), since files_ is indexed without a check. Frames from files
  // all share the pointer position of the options, while a demo frame has its own.
  Result<SourceFrame> frame(std::size_t index) const {
    if (demo_) return SourceFrame{demoFrame(static_cast<int>(index)), demoPointer(static_cast<int>(index))};
    auto image = readFrameFile(files_[index]);
    if (!image) return image.error();
    return SourceFrame{std::move(*image), pointer_};
  }

  std::string name(std::size_t index) const {
    return demo_ ? "demo frame " + std::to_string(index + 1) : files_[index];
  }

 private:
  bool demo_ = false;
  PointerPosition pointer_;
  std::vector<std::string> files_;
};

// Qualities to try for a tile, the asked one first, then ever further from it.
std::vector<int> qualityAttempts(int quality) {
  // With 98 asked for, the order is 98, 97, 99, 96, 100, 95, 94 and so on down: at each distance
  // the lower quality comes first, and one outside the range is skipped.
  std::vector<int> attempts{quality};
  for (int step = 1; step < graphics::maxJpegQuality; ++step) {
    if (quality - step >= graphics::minJpegQuality) attempts.push_back(quality - step);
    if (quality + step <= graphics::maxJpegQuality) attempts.push_back(quality + step);
  }
  return attempts;
}

// A tile whose bytes happen to hold a separator is encoded again at another quality until it does not.
Result<std::string> encodeSafeTile(const RgbImage& image, PixelRect rect, int quality) {
  if (!insideImage(image, rect)) return makeError("the tile lies outside the frame");
  for (int attempt : qualityAttempts(quality)) {
    auto bytes = graphics::encodeJpeg(rowsOf(image, rect), attempt);
    // An encoder error ends the search at once; only a separator in the bytes moves on to the next
    // quality.
    if (!bytes) return bytes.error();
    if (isSeparatorSafePicture(*bytes)) return bytes;
  }
  return makeError("no JPEG quality gives a tile free of separator bytes");
}

// previous is null for the first frame, and changedTiles is then given null as well. An unchanged
// frame that is not the last keeps an empty tile list, so it holds no more than its pointer
// position.
Result<RecordedFrame> recordFrame(const RgbImage* previous, const SourceFrame& frame, int quality,
                                  bool isLast) {
  const FrameView previousView = previous ? viewOf(*previous) : FrameView{};
  std::vector<std::int32_t> tiles = changedTiles(previous ? &previousView : nullptr, viewOf(frame.image));
  // An empty last picture entry would not count as a frame, so an unchanged last frame repeats tile 1.
  if (tiles.empty() && isLast) tiles.push_back(1);
  RecordedFrame recorded;
  recorded.pointerX = frame.pointer.x;
  recorded.pointerY = frame.pointer.y;
  for (std::int32_t tile : tiles) {
    auto bytes = encodeSafeTile(frame.image, tileRect(tile, frame.image.width, frame.image.height), quality);
    if (!bytes) return bytes.error();
    recorded.tiles.push_back({tile, std::move(*bytes)});
  }
  return recorded;
}

std::optional<Error> checkFrameSize(const RgbImage& first, const RgbImage& image, const std::string& name) {
  const auto size = [](const RgbImage& i) {
    return std::to_string(i.width) + "x" + std::to_string(i.height);
  };
  if (image.width != first.width || image.height != first.height) {
    return makeError(name + ": the frame is " + size(image) + ", but the first frame is " + size(first) +
                     "; all frames must have the same size");
  }
  if (image.width < minFrameSide || image.height < minFrameSide) {
    return makeError(name + ": a frame must be at least 10x10 pixels");
  }
  return std::nullopt;
}

// Also gives the frame size, for the header.
Result<std::vector<RecordedFrame>> recordFrames(const FrameSequence& sequence, int quality,
                                                RecordingHeader& header) {
  std::vector<RecordedFrame> frames;
  std::optional<RgbImage> previous;
  for (std::size_t i = 0; i < sequence.count(); ++i) {
    auto frame = sequence.frame(i);
    if (!frame) return frame.error();
    // Every frame accepted so far has the first one's size, so previous can stand for the first;
    // the first frame itself is compared with itself, and only the minimum side can refuse it.
    if (auto error = checkFrameSize(previous ? *previous : frame->image, frame->image, sequence.name(i))) {
      return *error;
    }
    auto recorded = recordFrame(previous ? &*previous : nullptr, *frame, quality, i + 1 == sequence.count());
    if (!recorded) return makeError(sequence.name(i) + ": " + recorded.error().what);
    frames.push_back(std::move(*recorded));
    header.width = frame->image.width;
    header.height = frame->image.height;
    // The image is moved out last, after its size has been read, and replaces the older one, so
    // the next round compares against this frame.
    previous = std::move(frame->image);
  }
  return frames;
}

// A command-line text (UTF-8) as the GBK field the recording holds. Errors name the option only, never
// the text: it may be the password.
Result<std::optional<std::string>> headerText(std::string_view option,
                                              const std::optional<std::string>& utf8) {
  // An option that was not given is no error: the result is a success that holds no text.
  if (!utf8) return std::optional<std::string>();
  std::optional<std::string> gbk = platform::utf8ToGbk(*utf8);
  if (!gbk) return makeError(std::string(option) + ": the text holds characters GBK cannot hold");
  if (auto error = checkHeaderText(option, *gbk)) return *error;
  return gbk;
}

// Everything but the frame size, which the frames give.
Result<RecordingHeader> makeHeader(const PackOptions& options) {
  RecordingHeader header;
  // A given rate wins over the demo's, and the demo's over the default. Title and caption follow
  // the same order but end in no text, and password and address have no demo value.
  header.framesPerSecond =
      options.framesPerSecond.value_or(options.demo ? demoFramesPerSecond : defaultFramesPerSecond);
  const std::optional<std::string> title =
      options.title ? options.title : (options.demo ? std::optional<std::string>(demoTitle) : std::nullopt);
  const std::optional<std::string> caption =
      options.caption ? options.caption
                      : (options.demo ? std::optional<std::string>(demoCaption) : std::nullopt);
  // Each row pairs an option's source text with the header field it fills, so all four go through
  // the same conversion and the first bad text ends the run.
  const std::pair<std::string_view, std::pair<const std::optional<std::string>*, std::optional<std::string>*>>
      fields[] = {{"--title", {&title, &header.title}},
                  {"--caption", {&caption, &header.caption}},
                  {"--password", {&options.password, &header.password}},
                  {"--address", {&options.address, &header.address}}};
  for (const auto& [option, texts] : fields) {
    auto text = headerText(option, *texts.first);
    if (!text) return text.error();
    *texts.second = std::move(*text);
  }
  return header;
}

// A missing frame rate passes, since makeHeader() fills it in. Both ends of a range are allowed:
// qualities 1 and 100 pass, 0 and 101 do not.
std::optional<Error> checkOptions(const PackOptions& options) {
  if (options.framesPerSecond &&
      (*options.framesPerSecond < 1 || *options.framesPerSecond > maxFramesPerSecond)) {
    return makeError("--fps: the frame rate runs from 1 to " + std::to_string(maxFramesPerSecond));
  }
  if (options.quality < graphics::minJpegQuality || options.quality > graphics::maxJpegQuality) {
    return makeError("--quality: the JPEG quality runs from 1 to 100");
  }
  if (options.demo && !options.inputs.empty()) return makeError("--demo takes no frame files");
  return std::nullopt;
}

// A partial write leaves the rest for the next round: of 10 bytes with 4 taken, the last 6 are
// tried again.
std::optional<Error> writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return makeError(std::string("cannot write (") + std::strerror(errno) + ")");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return std::nullopt;
}

std::optional<Error> writeFileInPlace(int fd, std::string_view bytes) {
  if (auto error = writeAll(fd, bytes)) return error;
  // The mode is set before the flush, so fsync covers it too.
  if (::fchmod(fd, executableMode) != 0)
    return makeError(std::string("cannot set the mode (") + std::strerror(errno) + ")");
  if (::fsync(fd) != 0) return makeError(std::string("cannot flush (") + std::strerror(errno) + ")");
  return std::nullopt;
}

std::optional<Error> writeExecutable(const std::string& path, std::string_view bytes) {
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return makeError(path + ": cannot create a file beside it (" + std::strerror(errno) + ")");
  std::optional<Error> error = writeFileInPlace(fd, bytes);
  // The descriptor is closed whether or not the writing failed, and an earlier error is kept over
  // one from the close.
  if (::close(fd) != 0 && !error)
    error = makeError(std::string("cannot close (") + std::strerror(errno) + ")");
  if (!error && std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = makeError(std::string("cannot rename into place (") + std::strerror(errno) + ")");
  }
  // Any failure since mkstemp ends here with the temporary name still present, so it is removed
  // before the error is returned.
  if (error) {
    ::unlink(temporary.c_str());
    return makeError(path + ": " + error->what);
  }
  return std::nullopt;
}

}  // namespace

// /proc/self/exe is the Linux link to the running program, so /opt/bin/taliro gives
// /opt/bin/taliro-player. When the link cannot be read the bare name is returned, which file calls
// resolve against the current directory.
std::string defaultPlayerPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "taliro-player";
  return (self.parent_path() / "taliro-player").string();
}

Result<std::string> readBarePlayer(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return makeError(path + ": cannot read the player (" + error.message() + ")");
  if (size > maxPlayerBytes) return makeError(path + ": the player file is too large");
  std::ifstream in(path, std::ios::binary);
  std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return makeError(path + ": cannot read the player");
  // The literal is in two pieces because a hex escape takes in every hex digit after it, and the E
  // would be read as one.
  if (!image.starts_with("\x7f"
                         "ELF"))
    return makeError(path + ": the player is not an ELF executable");
  // Cuts the image to the player proper, so a file that already carries a recording can serve as
  // the player.
  image.resize(platform::bareImageLength(image));
  return image;
}

// tileCount is added to, not set, so summary has to come in fresh; playerBytes is left for pack()
// to fill.
Result<std::string> buildRecording(const PackOptions& options, PackSummary& summary) {
  if (auto error = checkOptions(options)) return *error;
  // Texts first, so a bad title fails before any frame is read.
  auto header = makeHeader(options);
  if (!header) return header.error();
  auto sequence = FrameSequence::open(options);
  if (!sequence) return sequence.error();
  // Also fills the width and height of the header, so writeRecording() has to come after it.
  auto frames = recordFrames(*sequence, options.quality, *header);
  if (!frames) return frames.error();
  auto recording = writeRecording(*header, *frames);
  if (!recording) return recording.error();
  summary.frameCount = frames->size();
  for (const RecordedFrame& frame : *frames) summary.tileCount += frame.tiles.size();
  summary.recordingBytes = recording->size();
  return recording;
}

Result<PackSummary> pack(const PackOptions& options) {
  if (options.outputPath.empty()) return makeError("no output file given: use -o FILE");
  // A missing or non-ELF player fails here, before any frame is read or encoded.
  auto player = readBarePlayer(options.playerPath.value_or(defaultPlayerPath()));
  if (!player) return player.error();
  PackSummary summary;
  auto recording = buildRecording(options, summary);
  if (!recording) return recording.error();
  summary.playerBytes = player->size();
  if (auto error = writeExecutable(options.outputPath, appendToPlayer(*player, *recording))) return *error;
  return summary;
}

}  // namespace taliro::tools
