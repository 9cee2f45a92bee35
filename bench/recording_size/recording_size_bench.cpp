// Size and quality of a recording against H.264 and VP9 on the same generated screen frames, and what
// the tile format choice costs against encoding every changed tile as JPEG. See bench/README.md.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "graphics/drawing.h"
#include "graphics/jpeg_codec.h"
#include "graphics/picture_format.h"
#include "recording_size/screen_sequence.h"
#include "taliro/encoding/frame_encoder.h"
#include "taliro/encoding/tile_diff.h"
#include "taliro/encoding/worker_pool.h"
#include "taliro/recording_writer.h"

namespace {

namespace fs = std::filesystem;
using taliro::tools::RgbImage;

// Passed to ffmpeg as the input rate and printed in the heading. ScreenSequence draws for 10
// frames per second, so the two belong together.
constexpr int framesPerSecond = 10;
constexpr std::int32_t croppedRows = 80;  // where the caption and the counter go
// Size of both tile encoding pools. The ffmpeg command lines in main spell out their own 4, so a
// change here has to be made there too for the timings to stay comparable.
constexpr int threads = 4;

// Frames may be 0 only inside parseSize, which replaces it with a default before returning.
struct Size {
  std::int32_t width, height;
  int frames;
};

// Squared differences below the cropped rows, over every frame compared.
class Psnr {
 public:
  // Counts three samples per pixel. Both images must have the source's width and height, because
  // only the source's dimensions bound the loops.
  void add(const RgbImage& source, const RgbImage& shown) {
    for (std::int32_t y = croppedRows; y < source.height; ++y) {
      const unsigned char* a = source.row(y);
      const unsigned char* b = shown.row(y);
      for (std::size_t i = 0; i < std::size_t(source.width) * 3; ++i) addDifference(a[i] - b[i]);
      samples_ += std::uint64_t(source.width) * 3;
    }
  }
  // The same sum for a picture whose pixels are single values: the source pointer moves three
  // bytes for each pixel, while the shown row is indexed by x and taken apart into channels.
  void add(const RgbImage& source, const taliro::graphics::Picture& shown) {
    for (std::int32_t y = croppedRows; y < source.height; ++y) {
      const unsigned char* a = source.row(y);
      const taliro::graphics::Pixel* b = shown.row(y);
      for (std::int32_t x = 0; x < source.width; ++x, a += 3) {
        addDifference(a[0] - taliro::graphics::redOf(b[x]));
        addDifference(a[1] - taliro::graphics::greenOf(b[x]));
        addDifference(a[2] - taliro::graphics::blueOf(b[x]));
      }
      samples_ += std::uint64_t(source.width) * 3;
    }
  }
  // The error is pooled over every frame added before the logarithm is taken, so this is not the
  // mean of per-frame figures. A mean squared difference of 6.5025 gives 65025 / 6.5025 = 10000,
  // printed as 40.00.
  std::string text() const {
    // No difference at all would divide by zero below. This also covers the case where nothing was
    // added, as with a height of 80 rows or less.
    if (squares_ == 0) return "inf";
    const double mse = double(squares_) / double(samples_);
    char out[32];
    std::snprintf(out, sizeof out, "%.2f", 10 * std::log10(255.0 * 255.0 / mse));
    return out;
  }

 private:
  // A difference lies in -255..255, so its square is at most 65025: it fits an int and is no
  // longer negative when it is widened.
  void addDifference(int d) { squares_ += std::uint64_t(d * d); }
  std::uint64_t squares_ = 0, samples_ = 0;
};

// Sorts its own copy, so the caller's frame order survives. With an even count it takes the upper
// of the two middle values: 1, 2, 3, 4 gives 3.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The tiles drawn where and as the player draws them, decoded by the player's decoders.
void paint(taliro::graphics::Picture& shown, const std::vector<taliro::tools::TilePicture>& tiles) {
  // Only the listed tiles are touched; the rest of the picture keeps what earlier frames drew.
  // Each frame's tiles must therefore be painted, in order, onto the same picture.
  for (const auto& tile : tiles) {
    const auto rect = taliro::tools::tileRect(tile.tileNumber, shown.width(), shown.height());
    auto picture = taliro::graphics::decodePicture(taliro::graphics::asBytes(tile.bytes));
    if (!picture) {
      std::cerr << "tile " << tile.tileNumber << " does not decode: " << picture.error().what << "\n";
      std::exit(1);
    }
    taliro::graphics::drawPicture(shown, *picture, rect.x, rect.y);
  }
}

const char* formatName(std::string_view picture) {
  switch (taliro::graphics::sniffPictureFormat(taliro::graphics::asBytes(picture))) {
    case taliro::graphics::PictureFormat::gif:
      return "GIF";
    case taliro::graphics::PictureFormat::jpeg:
      return "JPEG";
    default:
      // Everything sniffed as neither GIF nor JPEG ends here. Byte 28 of a BMP is the low byte of
      // its bits per pixel, so the label follows from a depth of 8, not from the compression
      // field. The size test keeps the read inside the data.
      return picture.size() > 28 && picture[28] == 8 ? "RLE BMP" : "BMP";
  }
}

struct FormatShare {
  std::uint64_t tiles = 0, bytes = 0;
};

// Filled by packTaliro. The JPEG-only members stay at zero or empty in a lossless run, which has
// no baseline.
struct TaliroResult {
  std::uint64_t bytes = 0;
  std::map<std::string, FormatShare> formats;
  Psnr psnr;
  std::vector<double> secondsPerFrame;
  // The same frames with every changed tile stored as JPEG.
  std::uint64_t jpegOnlyBytes = 0;
  Psnr jpegOnlyPsnr;
  std::vector<double> jpegOnlySecondsPerFrame;
};

// What one frame adds to a recording: its three entries and four more bytes for each. Both
// encoders are measured through this function, so their totals compare directly.
std::uint64_t entryBytes(const taliro::tools::RecordedFrame& frame) {
  return taliro::tools::pictureEntryOf(frame).size() + taliro::tools::tileListEntryOf(frame).size() +
         taliro::tools::pointerEntryOf(frame).size() + 3 * 4;
}

struct JpegOnlyFrame {
  double seconds = 0;
  taliro::tools::RecordedFrame recorded;
};

// The changed tiles as every tile was stored before: JPEG, halved chroma, standard tables.
JpegOnlyFrame encodeJpegOnly(taliro::tools::WorkerPool& pool, const RgbImage* previous,
                             const RgbImage& frame) {
  const auto start = std::chrono::steady_clock::now();
  const auto current = taliro::tools::viewOf(frame);
  // Without a previous frame this is only a placeholder: the comparison below is skipped and every
  // tile keeps its initial mark of changed.
  const auto before = previous ? taliro::tools::viewOf(*previous) : current;
  // Compared on the pool's threads, as the encoder does.
  std::vector<char> changed(taliro::core::tileCount, 1);
  if (previous) {
    // Each call writes only its own element. That works without a lock because the elements are
    // whole chars; a vector<bool> packs neighbours into shared bytes, which threads could not
    // write at once.
    pool.forEach(changed.size(), [&](std::size_t i) {
      const auto rect = taliro::tools::tileRect(static_cast<std::int32_t>(i + 1), frame.width, frame.height);
      changed[i] = taliro::tools::sameTile(before, current, rect) ? 0 : 1;
    });
  }
  std::vector<std::int32_t> tiles;
  for (std::size_t i = 0; i < changed.size(); ++i) {
    if (changed[i]) tiles.push_back(static_cast<std::int32_t>(i + 1));
  }
  JpegOnlyFrame result;
  // Sized before the threads start, so that each fills its own slot without moving the others, and
  // the tiles stay in ascending number order whichever finishes first.
  result.recorded.tiles.resize(tiles.size());
  pool.forEach(tiles.size(), [&](std::size_t i) {
    const auto rect = taliro::tools::tileRect(tiles[i], frame.width, frame.height);
    auto bytes =
        taliro::graphics::encodeJpeg(taliro::tools::rowsOf(current, rect), taliro::tools::defaultJpegQuality);
    if (bytes && taliro::tools::isSeparatorSafePicture(*bytes)) result.recorded.tiles[i] = {tiles[i], *bytes};
  });
  result.seconds = secondsSince(start);
  return result;
}

TaliroResult packTaliro(const Size& size, bool lossless) {
  bench::ScreenSequence screen(size.width, size.height);
  taliro::tools::WorkerPool pool(threads);
  taliro::tools::FrameEncoder encoder(pool, {.lossless = lossless});
  taliro::tools::WorkerPool baselinePool(threads);
  TaliroResult result;
  RgbImage frame, previous;
  // Each encoder has its own picture that lives across frames, so loss left in unchanged tiles
  // counts in that encoder's PSNR and does not leak into the other's.
  taliro::graphics::Picture shown = taliro::graphics::Picture::create(size.width, size.height).value();
  taliro::graphics::Picture shownJpegOnly =
      taliro::graphics::Picture::create(size.width, size.height).value();
  for (int index = 0; index < size.frames; ++index) {
    screen.draw(index, frame);
    // Alternately first, so that neither is favoured by a warm cache.
    JpegOnlyFrame baseline;
    // Index 0 is even, so the first frame always comes through here with no previous one. The odd
    // branch below can pass &previous unchecked.
    if (!lossless && index % 2 == 0)
      baseline = encodeJpegOnly(baselinePool, index ? &previous : nullptr, frame);
    const auto start = std::chrono::steady_clock::now();
    auto tiles = encoder.encodeChanges(taliro::tools::viewOf(frame));
    const double spent = secondsSince(start);
    if (!lossless && index % 2 == 1) baseline = encodeJpegOnly(baselinePool, &previous, frame);
    if (!tiles) {
      std::cerr << tiles.error().what << "\n";
      std::exit(1);
    }
    result.secondsPerFrame.push_back(spent);
    if (!lossless) {
      result.jpegOnlySecondsPerFrame.push_back(baseline.seconds);
      result.jpegOnlyBytes += entryBytes(baseline.recorded);
      paint(shownJpegOnly, baseline.recorded.tiles);
      result.jpegOnlyPsnr.add(frame, shownJpegOnly);
    }
    // The position is fixed because the sequence draws its pointer into the picture itself.
    const taliro::tools::RecordedFrame recorded{std::move(*tiles), {0, 0}};
    result.bytes += entryBytes(recorded);
    for (const auto& tile : recorded.tiles) {
      FormatShare& share = result.formats[formatName(tile.bytes)];
      ++share.tiles;
      share.bytes += tile.bytes.size();
    }
    paint(shown, recorded.tiles);
    result.psnr.add(frame, shown);
    // Keeps this frame for the next comparison without copying it. What lands in frame is out of
    // date and is replaced by the next draw.
    std::swap(previous, frame);
  }
  return result;
}

struct VideoResult {
  std::uint64_t bytes = 0;
  Psnr psnr;
  double seconds = 0;
};

// Pipes the drawn frames into ffmpeg, then decodes the result and draws the same sequence a second
// time to compare, so no source frame has to be stored.
VideoResult encodeVideo(const Size& size, const fs::path& file, const std::string& codec) {
  const std::string frameSize = std::to_string(size.width) + "x" + std::to_string(size.height);
  const std::string encode = "ffmpeg -hide_banner -loglevel error -y -f rawvideo -pix_fmt rgb24 -s " +
                             frameSize + " -r " + std::to_string(framesPerSecond) + " -i - " + codec + " '" +
                             file.string() + "'";
  bench::ScreenSequence screen(size.width, size.height);
  RgbImage frame, shown{size.width, size.height, {}};
  VideoResult result;
  const auto start = std::chrono::steady_clock::now();
  FILE* in = ::popen(encode.c_str(), "w");
  for (int index = 0; in && index < size.frames; ++index) {
    screen.draw(index, frame);
    std::fwrite(frame.pixels.data(), 1, frame.pixels.size(), in);
  }
  // pclose waits for ffmpeg to end and returns its status. Only after that is the file complete,
  // so its size is read below and not earlier.
  if (!in || ::pclose(in) != 0) {
    std::cerr << "ffmpeg failed: " << encode << "\n";
    std::exit(1);
  }
  // Includes the time spent drawing the frames, unlike the tile encoding times, which leave
  // drawing out.
  result.seconds = secondsSince(start);
  result.bytes = fs::file_size(file);
  const std::string decode =
      "ffmpeg -hide_banner -loglevel error -i '" + file.string() + "' -f rawvideo -pix_fmt rgb24 -";
  FILE* out = ::popen(decode.c_str(), "r");
  shown.pixels.resize(std::size_t(size.width) * size.height * 3);
  for (int index = 0; out && index < size.frames; ++index) {
    // One read must yield one whole frame: 800 x 600 is 1,440,000 bytes. A shorter one ends the
    // comparison with the frames added so far.
    if (std::fread(shown.pixels.data(), 1, shown.pixels.size(), out) != shown.pixels.size()) break;
    screen.draw(index, frame);
    result.psnr.add(frame, shown);
  }
  if (out) ::pclose(out);
  fs::remove(file);
  return result;
}

void printRow(const std::string& name, std::uint64_t bytes, std::uint64_t h264Bytes,
              const std::string& psnr) {
  // The casts match %llu, since the type behind std::uint64_t differs between platforms. 3,000,000
  // bytes against 2,000,000 for H.264 print as 1.50x.
  std::printf("  %-28s %12llu bytes  %6.2fx H.264  PSNR %s dB\n", name.c_str(),
              static_cast<unsigned long long>(bytes), double(bytes) / double(h264Bytes), psnr.c_str());
}

void printFormats(const TaliroResult& result) {
  std::printf("  %28s", "tiles by format:");
  for (const auto& [name, share] : result.formats) {
    std::printf("  %s %llu (%.1f MB)", name.c_str(), static_cast<unsigned long long>(share.tiles),
                double(share.bytes) / 1e6);
  }
  std::printf("\n");
}

Size parseSize(const std::string& text) {
  Size size{};
  // sscanf returns the number of fields read: 2 for 800x600, which leaves frames at 0 from the
  // initialiser, and 3 for 800x600:50.
  if (std::sscanf(text.c_str(), "%dx%d:%d", &size.width, &size.height, &size.frames) < 2) {
    std::cerr << "sizes are WIDTHxHEIGHT or WIDTHxHEIGHT:FRAMES\n";
    std::exit(2);
  }
  if (size.frames <= 0) size.frames = 300;
  return size;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Size> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(parseSize(argv[i]));
  if (sizes.empty()) sizes = {{800, 600, 300}, {1920, 1080, 300}, {3840, 2160, 150}};
  // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char pattern[] = "/tmp/taliro-size-bench-XXXXXX";
  const fs::path folder = ::mkdtemp(pattern);
  for (const Size& size : sizes) {
    std::printf("%dx%d, %d frames at %d fps (PSNR below the top %d rows)\n", size.width, size.height,
                size.frames, framesPerSecond, croppedRows);
    // Shows the heading before the long encodings start, even when the output goes to a pipe or a
    // file and is buffered.
    std::fflush(stdout);
    const VideoResult h264 =
        encodeVideo(size, folder / "h264.mp4",
                    "-c:v libx264 -preset medium -tune stillimage -crf 23 -pix_fmt yuv420p -threads 4");
    const VideoResult vp9 = encodeVideo(
        size, folder / "vp9.webm",
        "-c:v libvpx-vp9 -crf 32 -b:v 0 -tune-content screen -deadline good -cpu-used 4 -row-mt 1 "
        "-threads 4 -pix_fmt yuv420p");
    // This run also yields the JPEG-only row. Both ffmpeg encoders have exited by now, so they do
    // not compete with the timed tile encoding.
    const TaliroResult standard = packTaliro(size, false);
    const TaliroResult lossless = packTaliro(size, true);
    printRow("H.264 (medium, stillimage)", h264.bytes, h264.bytes, h264.psnr.text());
    printRow("VP9 (crf 32, screen)", vp9.bytes, h264.bytes, vp9.psnr.text());
    printRow("JPEG-only tiles (before)", standard.jpegOnlyBytes, h264.bytes, standard.jpegOnlyPsnr.text());
    printRow("taliro pack (default)", standard.bytes, h264.bytes, standard.psnr.text());
    printFormats(standard);
    printRow("taliro pack --lossless", lossless.bytes, h264.bytes, lossless.psnr.text());
    printFormats(lossless);
    // The median hides a few expensive frames and the totals below show them: one frame of 50 ms
    // and 299 of 2 ms have a median of 2 ms but a total of 648 ms.
    const double chosen = median(standard.secondsPerFrame),
                 jpegOnly = median(standard.jpegOnlySecondsPerFrame);
    double chosenTotal = 0, jpegTotal = 0;
    for (double s : standard.secondsPerFrame) chosenTotal += s;
    for (double s : standard.jpegOnlySecondsPerFrame) jpegTotal += s;
    std::printf(
        "  encoding per frame, %d threads: median %.2f ms (JPEG only %.2f ms, ratio %.2f); all frames %.2f s "
        "(JPEG only %.2f s, ratio %.2f); lossless median %.2f ms\n",
        threads, chosen * 1e3, jpegOnly * 1e3, chosen / jpegOnly, chosenTotal, jpegTotal,
        chosenTotal / jpegTotal, median(lossless.secondsPerFrame) * 1e3);
    std::printf("  ffmpeg wall time: H.264 %.1f s, VP9 %.1f s\n", h264.seconds, vp9.seconds);
    std::fflush(stdout);
  }
  fs::remove_all(folder);
}
