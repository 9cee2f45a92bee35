/*
 * Packs frames or the built-in demo into recordings, then takes the written bytes apart again to
 * check them. Cases about the stored content go through build, which packs behind /bin/true and
 * cuts that player off, and then readBack, which splits the rest into header, tiles, tile numbers
 * and pointers. The views in a ReadBack point into the string build returned, so that string must
 * outlive them. FrameFolder supplies the input files and deletes them when it goes out of scope.
 * Cases about the output file, the choice of player or an interrupted run call pack directly, with
 * an output path of their own.
 */
#include "taliro/pack/pack.h"

#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/byte_splitting.h"
#include "core/container_format.h"
#include "core/number_reading.h"
#include "core/text_splitting.h"
#include "graphics/jpeg_codec.h"
#include "graphics/picture_format.h"
#include "platform/elf_image.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/pe_stand_in.h"
#include "taliro/pack/demo_animation.h"
#include "taliro/recording_writer.h"

namespace taliro::tools {
namespace {

namespace fs = std::filesystem;
using core::splitBytes;
using core::splitText;
using test::readWholeFile;

// A recording split back into its parts, as the player reads it.
struct ReadBack {
  // These views, like those in tiles, borrow from the recording passed to readBack; the numbers
  // below are copies.
  std::vector<std::string_view> header;
  std::vector<std::vector<std::string_view>> tiles;    // per frame
  // Entry i of a frame numbers entry i of the same frame in tiles. Numbers start at 1 and run row
  // by row, ten to a row.
  std::vector<std::vector<std::int32_t>> tileNumbers;  // per frame
  std::vector<std::vector<std::int32_t>> pointers;     // per frame
};

// Splits first at the section marker, then each section into frames, then each frame into its
// entries. The tiles come first in the file and the header second. Splitting raw picture bytes
// works only because no stored picture contains a separator, which the demo case checks for its
// tiles.
ReadBack readBack(std::string_view recording) {
  ReadBack back;
  const auto sections = splitBytes(recording, core::sectionMarker);
  EXPECT_EQ(sections.size(), 4u);
  // ASSERT needs a function that returns void, so the wrong count is recorded by EXPECT and an
  // empty ReadBack is returned instead of indexing sections that do not exist.
  if (sections.size() != 4) return back;
  back.header = splitText(sections[1]);
  for (std::string_view entry : splitBytes(sections[0], core::frameSeparator)) {
    back.tiles.push_back(splitBytes(entry, core::tileSeparator));
  }
  // An entry for a frame without changes has to give an empty list, not a single zero, for the
  // checks on unchanged frames to hold.
  const auto toNumbers = [](std::string_view entry) {
    std::vector<std::int32_t> numbers;
    for (std::string_view field : splitText(entry)) numbers.push_back(core::readNumber(field));
    return numbers;
  };
  for (std::string_view entry : splitBytes(sections[2], core::frameSeparator)) {
    back.tileNumbers.push_back(toNumbers(entry));
  }
  for (std::string_view entry : splitBytes(sections[3], core::frameSeparator)) {
    back.pointers.push_back(toNumbers(entry));
  }
  return back;
}

// A temporary folder of PNG frames, removed with the fixture.
class FrameFolder {
 public:
  FrameFolder() {
    // mkdtemp replaces the X characters in place, so the pattern must be a writable string rather
    // than a literal.
    std::string pattern = (fs::temp_directory_path() / "taliro-pack-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  // Takes everything in the folder along, including files pack wrote there, so paths handed out
  // are good only while the fixture lives.
  ~FrameFolder() { fs::remove_all(path_); }

  const fs::path& path() const { return path_; }

  // A frame of one grey level with some pixels set to red.
  fs::path writeFrame(const std::string& name, int width, int height,
                      const std::vector<std::pair<int, int>>& redPixels = {}) const {
    // Three bytes per pixel, row after row without padding, all at 128. The cast comes first so
    // that the product is computed in size_t and not in int.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3, 128);
    for (auto [x, y] : redPixels) {
      // Pixel (65, 16) of a frame 105 wide starts at byte (16 * 105 + 65) * 3 = 5235.
      unsigned char* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
      pixel[0] = 255;
      pixel[1] = pixel[2] = 0;
    }
    return writeRgbFrame(name, width, height, pixels);
  }

  fs::path writeRgbFrame(const std::string& name, int width, int height,
                         const std::vector<unsigned char>& pixels) const {
    png_image image;
    // libpng's simplified interface wants the structure zeroed and its version set before use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    const fs::path file = path_ / name;
    // The zero after the file name keeps samples at 8 bits, and the zero after the pixels means
    // rows lie back to back. On failure, image.message holds the reason.
    EXPECT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr)) << image.message;
    return file;
  }

  fs::path writeBytes(const std::string& name, const std::string& bytes) const {
    // The unnamed stream is closed at the end of the statement, so the file is complete before its
    // path is returned.
    std::ofstream(path_ / name, std::ios::binary) << bytes;
    return path_ / name;
  }

 private:
  fs::path path_;
};

// Packs behind a small stand-in player and gives the recording bytes behind it.
Result<std::string> build(PackOptions options, const PackHooks& hooks = {}) {
  // The output lives in a folder of its own that vanishes on return, so the bytes are read into a
  // string first. The output and player paths in options are overwritten; a case that depends on
  // either must call pack itself.
  FrameFolder out;
  options.outputPath = (out.path() / "recording").string();
  options.playerPath = "/bin/true";
  auto summary = pack(options, hooks);
  if (!summary) return summary.error();
  const std::string file = readWholeFile(options.outputPath);
  // The bare image length is where the player ends and the recording begins.
  return file.substr(platform::bareImageLength(file));
}

TEST(Pack, DemoStoresAllTilesFirstThenOnlyChangedOnes) {
  PackOptions options;
  options.demo = true;
  auto recording = build(options);
  ASSERT_TRUE(recording) << recording.error().what;
  const ReadBack back = readBack(*recording);

  ASSERT_EQ(back.header.size(), 7u);
  EXPECT_EQ(back.header[0], "Taliro \xd1\xdd\xca\xbe");  // "Taliro 演示" in GBK
  // "<no>" marks a text that was not given. It differs from an empty text, which is stored as an
  // empty field.
  EXPECT_EQ(back.header[2], "<no>");
  EXPECT_EQ(back.header[3], "<no>");
  EXPECT_EQ(core::readNumber(back.header[4]), 800);
  EXPECT_EQ(core::readNumber(back.header[5]), 600);
  EXPECT_EQ(core::readNumber(back.header[6]), 10);

  ASSERT_EQ(back.tiles.size(), static_cast<std::size_t>(demoFrameCount));
  ASSERT_EQ(back.tileNumbers.size(), back.tiles.size());
  ASSERT_EQ(back.pointers.size(), back.tiles.size());
  // With no earlier frame to compare against, the first one stores tiles 1 to 100 in order.
  std::vector<std::int32_t> all(100);
  for (int i = 0; i < 100; ++i) all[i] = i + 1;
  EXPECT_EQ(back.tileNumbers[0], all);
  for (std::size_t frame = 0; frame < back.tiles.size(); ++frame) {
    EXPECT_EQ(back.tiles[frame].size(), back.tileNumbers[frame].size()) << "frame " << frame + 1;
    if (frame > 0) {
      // The demo changes something in every later frame, yet far less than the whole picture. The
      // upper bound would catch a comparison that marks too many tiles as changed.
      EXPECT_GT(back.tiles[frame].size(), 0u) << "frame " << frame + 1;
      EXPECT_LT(back.tiles[frame].size(), 30u) << "frame " << frame + 1;
    }
    for (std::string_view tile : back.tiles[frame]) {
      EXPECT_TRUE(graphics::decodePicture(graphics::asBytes(tile))) << "frame " << frame + 1;
      // A separator among the bytes of a tile would make readBack cut the picture in two.
      EXPECT_TRUE(isSeparatorSafePicture(tile));
    }
    ASSERT_EQ(back.pointers[frame].size(), 2u);
    EXPECT_EQ(back.pointers[frame][0], demoPointer(static_cast<int>(frame)).x);
  }
}

TEST(Pack, StoresChangedTilesOfFrameFilesWithTheEdgeTilesWidened) {
  FrameFolder folder;
  // 105x57: tiles of 10x5, the last column 15 and the last row 12 pixels.
  const auto f1 = folder.writeFrame("f1.png", 105, 57);
  // Pixel (65, 16) is in column 65 / 10 = 6 and row 16 / 5 = 3, counted from 0, so in tile 3 * 10
  // + 6 + 1 = 37. Pixel (104, 56) lies beyond ten plain tiles both ways and belongs to the widened
  // corner, tile 100.
  const auto f2 = folder.writeFrame("f2.png", 105, 57, {{65, 16}, {104, 56}});  // tiles 37 and 100
  const auto f3 = folder.writeFrame("f3.png", 105, 57, {{65, 16}, {104, 56}});  // unchanged
  // Compared with f3 only the pixel at (0, 0) is new, so tile 1 alone is expected; the other red
  // pixels were stored with f2.
  const auto f4 = folder.writeFrame("f4.png", 105, 57, {{0, 0}, {65, 16}, {104, 56}});
  PackOptions options;
  options.inputs = {f1.string(), f2.string(), f3.string(), f4.string()};
  // One position is given for the whole recording, and the fourth frame is checked to carry it as
  // well.
  options.pointer = core::PointerPosition{7, 9};
  auto recording = build(options);
  ASSERT_TRUE(recording) << recording.error().what;
  const ReadBack back = readBack(*recording);
  ASSERT_EQ(back.tileNumbers.size(), 4u);
  EXPECT_EQ(back.tileNumbers[0].size(), 100u);
  EXPECT_EQ(back.tileNumbers[1], (std::vector<std::int32_t>{37, 100}));
  // An unchanged frame in the middle keeps its place as an empty entry, with neither numbers nor
  // pictures.
  EXPECT_TRUE(back.tileNumbers[2].empty());
  EXPECT_TRUE(back.tiles[2].empty());
  EXPECT_EQ(back.tileNumbers[3], (std::vector<std::int32_t>{1}));
  EXPECT_EQ(back.pointers[3], (std::vector<std::int32_t>{7, 9}));
  EXPECT_EQ(back.header[0], "<no>");
  EXPECT_EQ(back.header[1], "<no>");

  struct Size {
    std::string_view tile;
    std::int32_t width, height;
  };
  // The samples are tile 1, tile 10 at the end of the first row, tile 91 at the start of the last
  // row, and tile 100, which is the second picture stored for f2. Together they cover a plain
  // tile, both kinds of edge and the corner.
  const Size sizes[] = {{back.tiles[0][0], 10, 5},
                        {back.tiles[0][9], 15, 5},
                        {back.tiles[0][90], 10, 12},
                        {back.tiles[1][1], 15, 12}};
  for (const Size& size : sizes) {
    auto image = graphics::decodePicture(graphics::asBytes(size.tile));
    ASSERT_TRUE(image) << image.error().what;
    EXPECT_EQ(image->width(), size.width);
    EXPECT_EQ(image->height(), size.height);
  }
}

TEST(Pack, AnUnchangedLastFrameStillCountsAsAFrame) {
  FrameFolder folder;
  const auto f1 = folder.writeFrame("a.png", 20, 20);
  PackOptions options;
  // The same file twice makes the last frame equal to the one before. Unlike an unchanged frame in
  // the middle, it may not be stored empty.
  options.inputs = {f1.string(), f1.string()};
  auto recording = build(options);
  ASSERT_TRUE(recording) << recording.error().what;
  const ReadBack back = readBack(*recording);
  ASSERT_EQ(back.tiles.size(), 2u);
  // The smallest latest picture (tile 1 among pictures of one size) is drawn again.
  EXPECT_EQ(back.tileNumbers[1], (std::vector<std::int32_t>{1}));
  // The repeated tile has the very bytes stored for the first frame, so drawing it again changes
  // nothing on screen.
  EXPECT_EQ(back.tiles[1], (std::vector<std::string_view>{back.tiles[0].front()}));
}

TEST(Pack, AFolderIsReadInNaturalOrder) {
  FrameFolder folder;
  // Sorted byte by byte, frame10 would come before frame2. The second frame would then change tile
  // 1 instead of tile 100, so the tile numbers reveal the order used.
  folder.writeFrame("frame10.png", 20, 20, {{0, 0}});
  folder.writeFrame("frame2.png", 20, 20, {{19, 19}});
  folder.writeFrame("frame1.png", 20, 20);
  // A file in a folder that is not named as a picture is passed over; the count of three frames
  // below shows it.
  folder.writeBytes("notes.txt", "not a frame");
  PackOptions options;
  options.inputs = {folder.path().string()};
  auto recording = build(options);
  ASSERT_TRUE(recording) << recording.error().what;
  const ReadBack back = readBack(*recording);
  ASSERT_EQ(back.tileNumbers.size(), 3u);
  EXPECT_EQ(back.tileNumbers[1], (std::vector<std::int32_t>{100}));  // frame2 changes the bottom right
  // frame10 has its red pixel at the top left and none at the bottom right, so against frame2 both
  // corners differ.
  EXPECT_EQ(back.tileNumbers[2], (std::vector<std::int32_t>{1, 100}));
}

// A smooth grainy picture with a dark square at (squareX, squareY) unless that is negative.
graphics::Picture grainyPicture(int width, int height, int squareX, int squareY) {
  graphics::Picture picture = graphics::Picture::create(width, height).value();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool square = squareX >= 0 && x >= squareX && x < squareX + 8 && y >= squareY && y < squareY + 8;
      // The grain runs from 0 to 4. At 320x240 red reaches at most 159 + 4 and green 239 + 4, so
      // neither wraps past 255.
      const auto grain = static_cast<std::uint8_t>((x * 31 + y * 17) % 5);
      picture.at(x, y) = square ? graphics::opaque(0, 0, 0)
                                : graphics::opaque(static_cast<std::uint8_t>(x / 2 + grain),
                                                   static_cast<std::uint8_t>(y + grain), 90);
    }
  }
  return picture;
}

TEST(Pack, JpegFramesCountOnlyChangesAboveTheirNoise) {
  FrameFolder folder;
  const graphics::Picture still = grainyPicture(320, 240, -1, -1);
  // Tiles are 32x24 here. The square starts in column 200 / 32 = 6 and row 100 / 24 = 4, giving 4
  // * 10 + 6 + 1 = 47, and its 8x8 pixels stay inside that tile.
  const graphics::Picture marked = grainyPicture(320, 240, 200, 100);  // tile 47
  const auto rows = [](const graphics::Picture& p) { return graphics::rowsOf(p, 0, 0, 320, 240); };
  const auto f1 = folder.writeBytes("1.jpg", graphics::encodeJpeg(rows(still), 92).value());
  // The same picture through another quality: every tile differs a little.
  const auto f2 = folder.writeBytes("2.jpg", graphics::encodeJpeg(rows(still), 60).value());
  // Uses the same quality as the second file, so what sets the two apart is the square and not a
  // new round of compression noise.
  const auto f3 = folder.writeBytes("3.jpg", graphics::encodeJpeg(rows(marked), 60).value());
  PackOptions options;
  options.inputs = {f1.string(), f2.string(), f3.string()};
  auto recording = build(options);
  ASSERT_TRUE(recording) << recording.error().what;
  const ReadBack back = readBack(*recording);
  ASSERT_EQ(back.tileNumbers.size(), 3u);
  // The change of quality alone must not count, although it alters the decoded pixels.
  EXPECT_TRUE(back.tileNumbers[1].empty());
  EXPECT_EQ(back.tileNumbers[2], (std::vector<std::int32_t>{47}));
}

TEST(Pack, LosslessStoresEveryPixelAsItWas) {
  FrameFolder folder;
  // The grain gives JPEG compression something to lose, so a lossy tile would not pass the pixel
  // comparison below.
  const graphics::Picture picture = grainyPicture(320, 240, 40, 30);
  std::vector<unsigned char> rgb;
  for (graphics::Pixel p : picture.pixels())
    rgb.insert(rgb.end(), {graphics::redOf(p), graphics::greenOf(p), graphics::blueOf(p)});
  const auto frame = folder.writeRgbFrame("frame.png", 320, 240, rgb);
  PackOptions options;
  options.inputs = {frame.string()};
  options.lossless = true;
  auto recording = build(options);
  ASSERT_TRUE(recording) << recording.error().what;
  const ReadBack back = readBack(*recording);
  ASSERT_EQ(back.tiles.size(), 1u);
  ASSERT_EQ(back.tiles[0].size(), 100u);
  for (int tile = 1; tile <= 100; ++tile) {
    const std::string_view bytes = back.tiles[0][static_cast<std::size_t>(tile - 1)];
    // Checked apart from the pixels, since a JPEG tile might happen to decode to the right values.
    EXPECT_NE(graphics::sniffPictureFormat(graphics::asBytes(bytes)), graphics::PictureFormat::jpeg);
    auto decoded = graphics::decodePicture(graphics::asBytes(bytes));
    ASSERT_TRUE(decoded) << "tile " << tile;
    // Turns a tile number into its top left pixel: tile 47 gives column 6 and row 4, so left 192
    // and top 96.
    const int left = (tile - 1) % 10 * 32, top = (tile - 1) / 10 * 24;
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 32; ++x) {
        // ASSERT stops at the first wrong pixel; EXPECT could report each of the 76,800.
        ASSERT_EQ(decoded->at(x, y), picture.at(left + x, top + y))
            << "tile " << tile << " at " << x << "," << y;
      }
    }
  }
}

TEST(Pack, RefusesBadFramesWithAClearMessage) {
  FrameFolder folder;
  const auto big = folder.writeFrame("big.png", 40, 30);
  // Has as many pixels as big.png, 1200, so the sizes must be compared side by side and not by
  // area.
  const auto small = folder.writeFrame("small.png", 30, 40);
  // Only the width is too small, by one pixel.
  const auto tiny = folder.writeFrame("tiny.png", 9, 40);
  const auto text = folder.writeBytes("text.png", "hello");
  const std::string png = readWholeFile(big);
  // Half the file still starts with the PNG signature, so it is recognised as a PNG and fails only
  // on decoding. The next file does the same for JPEG with its opening bytes.
  const auto truncated = folder.writeBytes("cut.png", png.substr(0, png.size() / 2));
  const auto jpeg = folder.writeBytes("cut.jpg", "\xff\xd8\xff\xe0 not really");
  struct Row {
    std::vector<std::string> inputs;
    std::string message;
  };
  const Row rows[] = {
      {{big.string(), small.string()}, "same size"},
      {{tiny.string()}, "at least 10x10"},
      {{text.string()}, "neither a PNG nor a JPEG"},
      {{truncated.string()}, "PNG"},
      {{jpeg.string()}, "JPEG"},
      {{(folder.path() / "missing.png").string()}, "missing.png: cannot be opened (No such file"},
      {{}, "no frames given"},
  };
  for (const Row& row : rows) {
    PackOptions options;
    options.inputs = row.inputs;
    auto recording = build(options);
    ASSERT_FALSE(recording) << row.message;
    // Only part of the message is matched, so the wording around it may change.
    EXPECT_NE(recording.error().what.find(row.message), std::string::npos) << recording.error().what;
  }
}

TEST(Pack, WritesTextsAsGbkAndRefusesWhatGbkCannotHold) {
  PackOptions options;
  options.demo = true;
  options.title = "中文标题";
  // Set but empty, which must be stored as an empty field and not as "<no>".
  options.caption = "";
  options.address = "https://example.org/?q=1";
  auto recording = build(options);
  ASSERT_TRUE(recording) << recording.error().what;
  const ReadBack back = readBack(*recording);
  EXPECT_EQ(back.header[0], "\xd6\xd0\xce\xc4\xb1\xea\xcc\xe2");
  EXPECT_EQ(back.header[1], "");
  EXPECT_EQ(back.header[3], "https://example.org/?q=1");

  struct Row {
    // A pointer to member lets one table set a different text option in each row.
    std::optional<std::string> PackOptions::*field;
    std::string text;
  };
  // The text with a zero byte is built with its length, 3; from the plain literal the string would
  // end after the "a".
  const Row rows[] = {{&PackOptions::title, "emoji 😀"},    {&PackOptions::caption, "a|b"},
                      {&PackOptions::address, "x<lei>"},   {&PackOptions::title, std::string("a\0b", 3)},
                      {&PackOptions::caption, "\xff\xfe"},  // not UTF-8 at all
                      {&PackOptions::password, "秘密😀"},   {&PackOptions::password, "secretBBBB"}};
  for (const Row& row : rows) {
    PackOptions bad;
    bad.demo = true;
    bad.*row.field = row.text;
    auto refused = build(bad);
    ASSERT_FALSE(refused) << row.text;
    // A refusal must not repeat the text it refuses, which matters above all for the password.
    EXPECT_EQ(refused.error().what.find(row.text), std::string::npos) << "the text is quoted back";
  }
}

TEST(Pack, WritesAnExecutableThatCarriesTheRecordingBehindTheBarePlayer) {
  FrameFolder folder;
  // The running test program serves as a real executable with nothing appended, so its whole size
  // is expected as the bare image length.
  const std::string player = readWholeFile("/proc/self/exe");
  PackOptions options;
  options.demo = true;
  options.playerPath = "/proc/self/exe";
  options.outputPath = (folder.path() / "demo").string();
  auto summary = pack(options);
  ASSERT_TRUE(summary) << summary.error().what;
  const std::string file = readWholeFile(options.outputPath);
  ASSERT_EQ(platform::bareImageLength(file), player.size());
  EXPECT_EQ(file.compare(0, player.size(), player), 0);
  // The recording is everything behind the player, so the two sizes must add up to the file.
  EXPECT_EQ(summary->recordingBytes, file.size() - player.size());
  EXPECT_EQ(summary->frameCount, static_cast<std::size_t>(demoFrameCount));
  struct stat status {};
  ASSERT_EQ(::stat(options.outputPath.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0755u);

  // Packing again with the packed file as the player keeps only its bare part.
  PackOptions again = options;
  // The old recording must be dropped, not carried along under the new one. With the same options
  // the second file then equals the first byte for byte.
  again.playerPath = options.outputPath;
  again.outputPath = (folder.path() / "again").string();
  ASSERT_TRUE(pack(again));
  EXPECT_EQ(readWholeFile(again.outputPath), file);
  // Just demo and again remain, so a temporary file left beside the output would show up as a
  // third entry.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()),
            2);  // no leftovers
}

TEST(Pack, ATargetSystemTakesOnlyAPlayerOfThatSystem) {
  FrameFolder folder;
  const test::PeStandIn windowsPlayer = test::peStandIn(true);
  const std::string windowsPath =
      folder.writeBytes("taliro-player.exe", windowsPlayer.bytes + "old recording").string();
  struct Row {
    const char* target;
    std::string player;
    const char* refusal;  // nullptr: packed behind the player's bare part
  };
  const Row rows[] = {
      {"windows", windowsPath, nullptr},
      {"linux", "/proc/self/exe", nullptr},
      {"windows", "/proc/self/exe", "/proc/self/exe: not a player for --target windows"},
      {"linux", windowsPath, "taliro-player.exe: not a player for --target linux"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.target) + " " + row.player);
    PackOptions options;
    options.demo = true;
    options.playerPath = row.player;
    // setPlayerBuild gives back an error if there is one, so a false result means the setting was
    // accepted.
    ASSERT_FALSE(setPlayerBuild({"--target", row.target}, options));
    options.outputPath = (folder.path() / "out").string();
    options.existingOutput = ExistingFile::replace;  // each row writes over the one before
    auto summary = pack(options);
    if (row.refusal != nullptr) {
      ASSERT_FALSE(summary);
      // The refusal names the player as well as the target, so the user can tell which file did
      // not fit.
      EXPECT_NE(summary.error().what.find(row.refusal), std::string::npos) << summary.error().what;
      continue;
    }
    ASSERT_TRUE(summary) << summary.error().what;
    // For Windows the expected bytes stop at imageEnd, for Linux they are the whole test program.
    // The size check below then fails if the old recording is still counted.
    const std::string bare = row.player == windowsPath ? windowsPlayer.bytes.substr(0, windowsPlayer.imageEnd)
                                                       : readWholeFile("/proc/self/exe");
    EXPECT_EQ(readWholeFile(options.outputPath).compare(0, bare.size(), bare), 0);
    EXPECT_EQ(summary->recordingBytes, readWholeFile(options.outputPath).size() - bare.size());
  }
  PackOptions options;
  // An unknown system is refused as soon as the option is read, before any player is opened.
  auto unknown = setPlayerBuild({"--target", "macos"}, options);
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->what, "--target: give linux or windows, not macos");
}

TEST(Pack, RefusesBadOptionsAndAMissingPlayer) {
  PackOptions options;
  options.demo = true;
  options.outputPath = "/nonexistent-dir/out";
  options.playerPath = "/nonexistent-player";
  EXPECT_FALSE(pack(options));
  // With a player that exists, the output folder is the one thing left to refuse, so the message
  // has to name the output path.
  options.playerPath = "/proc/self/exe";
  auto unwritable = pack(options);
  ASSERT_FALSE(unwritable);
  EXPECT_NE(unwritable.error().what.find("/nonexistent-dir/out"), std::string::npos);
  options.outputPath.clear();
  EXPECT_FALSE(pack(options));

  // Starts from demo options that pack accepts and makes a single change, so a refusal can be put
  // down to that change.
  const auto refused = [](auto change) {
    PackOptions bad;
    bad.demo = true;
    change(bad);
    return !build(bad).ok();
  };
  // The values tried lie just outside the limits: 0 and 1001 frames per second, and further down 0
  // and 101 for quality.
  EXPECT_TRUE(refused([](PackOptions& o) { o.framesPerSecond = 0; }));
  EXPECT_TRUE(refused([](PackOptions& o) { o.framesPerSecond = 1001; }));
  EXPECT_TRUE(refused([](PackOptions& o) { o.quality = 0; }));
  EXPECT_TRUE(refused([](PackOptions& o) { o.quality = 101; }));
  // The demo brings its own frames and pointer path, so giving either along with it is refused.
  // The file named need not exist.
  EXPECT_TRUE(refused([](PackOptions& o) { o.inputs = {"a.png"}; }));
  EXPECT_TRUE(refused([](PackOptions& o) { o.pointer = core::PointerPosition{1, 2}; }));
}

TEST(Pack, TakesOnePointerPositionPerFrameFromAList) {
  FrameFolder folder;
  const auto f1 = folder.writeFrame("f1.png", 20, 20);
  const auto f2 = folder.writeFrame("f2.png", 20, 20, {{3, 3}});
  const auto f3 = folder.writeFrame("f3.png", 20, 20, {{4, 4}});
  PackOptions options;
  options.inputs = {f1.string(), f2.string(), f3.string()};
  // Mixes a blank line, a tab, a CRLF ending, extra spaces and negative numbers. The blank line
  // takes up no position: four lines give three.
  options.pointersPath = folder.writeBytes("pointers.txt", "1 2\n\n-3\t40\r\n 5   -6 \n").string();
  auto recording = build(options);
  ASSERT_TRUE(recording) << recording.error().what;
  const ReadBack back = readBack(*recording);
  ASSERT_EQ(back.pointers.size(), 3u);
  EXPECT_EQ(back.pointers[0], (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(back.pointers[1], (std::vector<std::int32_t>{-3, 40}));
  EXPECT_EQ(back.pointers[2], (std::vector<std::int32_t>{5, -6}));

  // Too few and too many positions are both refused, as are a comma between the numbers and a
  // third number on a line. Faulty lines are reported by number, counted from 1.
  const struct {
    std::string list;
    std::string message;
  } rows[] = {{"1 2\n3 4\n", "holds 2 positions for 3 frames"},
              {"1 2\n3 4\n5 6\n7 8\n", "holds 4 positions for 3 frames"},
              {"1 2\n3,4\n5 6\n", "line 2 is not"},
              {"1 2\n3 4 5\n5 6\n", "line 2 is not"}};
  for (const auto& row : rows) {
    PackOptions bad = options;
    bad.pointersPath = folder.writeBytes("bad.txt", row.list).string();
    auto refused = build(bad);
    ASSERT_FALSE(refused) << row.list;
    EXPECT_NE(refused.error().what.find(row.message), std::string::npos) << refused.error().what;
  }
  // The options still carry the valid list, so it is the single position beside it that causes the
  // refusal.
  options.pointer = core::PointerPosition{1, 1};
  EXPECT_FALSE(build(options));
}

// A pipe is read as its lines come (`--pointers <(...)`); one that keeps the run waiting gives way to a
// request to stop.
TEST(Pack, TakesThePointerListFromAPipeAndStopsWaitingForOneOnRequest) {
  FrameFolder folder;
  PackOptions options;
  options.inputs = {folder.writeFrame("f1.png", 20, 20).string(),
                    folder.writeFrame("f2.png", 20, 20).string()};
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string list = "1 2\n3 4\n";
  // The eight bytes fit into the pipe's buffer, so the write returns although nobody reads yet.
  // Closing the write end afterwards is what lets the reader see the end of the list.
  ASSERT_EQ(::write(ends[1], list.data(), list.size()), static_cast<ssize_t>(list.size()));
  ::close(ends[1]);
  // The path refers to this process's own descriptor, so the read end must stay open until build
  // has returned.
  options.pointersPath = "/dev/fd/" + std::to_string(ends[0]);
  auto recording = build(options);
  ::close(ends[0]);
  ASSERT_TRUE(recording) << recording.error().what;
  const ReadBack back = readBack(*recording);
  ASSERT_EQ(back.pointers.size(), 2u);
  EXPECT_EQ(back.pointers[1], (std::vector<std::int32_t>{3, 4}));

  // The write end stays open this time, so the reader gets neither data nor an end of file, and
  // only the request to stop can finish the wait.
  ASSERT_EQ(::pipe(ends), 0);  // a writer that never writes
  options.pointersPath = "/dev/fd/" + std::to_string(ends[0]);
  options.outputPath = (folder.path() / "stopped").string();
  options.playerPath = "/bin/true";
  int looks = 0;
  // Answers no three times and yes from the fourth call on, so pack has to keep asking while it
  // waits. A stop is reported as a summary with interrupted set, not as an error.
  auto summary = pack(options, {.stopRequested = [&] { return ++looks > 3; }});
  ::close(ends[0]);
  ::close(ends[1]);
  ASSERT_TRUE(summary) << summary.error().what;
  EXPECT_TRUE(summary->interrupted);
  EXPECT_FALSE(fs::exists(options.outputPath));
}

// A folder's entry named as a picture that is not a regular file is named in the refusal, never left out
// of the frames in silence nor waited on.
TEST(Pack, RefusesAFolderEntryThatIsNotARegularFile) {
  // Opening a FIFO without a writer would block and /dev/zero never ends, so a pack that simply
  // read these entries would hang here instead of failing.
  const struct {
    std::string kind;
    std::function<int(const std::string&)> make;
    std::string says;
  } rows[] = {
      {"a dangling link", [](const std::string& p) { return ::symlink("/nonexistent/frame", p.c_str()); },
       "frame2.png: a link to a file that does not exist"},
      {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600); },
       "frame2.png: not a regular file (a FIFO)"},
      {"a link to /dev/zero", [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()); },
       "frame2.png: not a regular file (a character device)"},
  };
  for (const auto& row : rows) {
    // A new folder for each row, because every row creates its own frame2.png.
    FrameFolder folder;
    folder.writeFrame("frame1.png", 20, 20);
    ASSERT_EQ(row.make((folder.path() / "frame2.png").string()), 0) << row.kind;
    PackOptions options;
    options.inputs = {folder.path().string()};
    auto recording = build(options);
    ASSERT_FALSE(recording) << row.kind;
    // Joining the folder with the text puts a slash between them, which yields the complete
    // message: the full path of the entry, then the reason.
    EXPECT_EQ(recording.error().what, (folder.path() / row.says).string()) << row.kind;
  }
}

TEST(Pack, AnyNumberOfThreadsWritesTheSameBytes) {
  PackOptions options;
  options.demo = true;
  // The one-thread run sets the order of tiles and frames that a run with four must reproduce,
  // whichever thread finishes first.
  options.threads = 1;
  auto oneThread = build(options);
  ASSERT_TRUE(oneThread) << oneThread.error().what;
  options.threads = 4;
  auto fourThreads = build(options);
  ASSERT_TRUE(fourThreads) << fourThreads.error().what;
  EXPECT_EQ(*oneThread, *fourThreads);
}

TEST(Pack, AStopBetweenFramesLeavesNoFile) {
  FrameFolder folder;
  PackOptions options;
  options.demo = true;
  options.threads = 3;
  options.playerPath = "/bin/true";
  options.outputPath = (folder.path() / "demo").string();
  int framesDone = 0;
  // The two hooks share framesDone: onFrame records the progress and stopRequested turns true once
  // it reads five.
  const PackHooks hooks{.stopRequested = [&] { return framesDone == 5; },
                        .onFrame =
                            [&](const Progress& progress) {
                              framesDone = static_cast<int>(progress.frames);
                              EXPECT_EQ(progress.totalFrames, static_cast<std::uint64_t>(demoFrameCount));
                            }};
  auto summary = pack(options, hooks);
  ASSERT_TRUE(summary) << summary.error().what;
  EXPECT_TRUE(summary->interrupted);
  // No further frame may be reported after the stop, even with three threads at work.
  EXPECT_EQ(framesDone, 5);
  // The folder held nothing at the start, so an empty one shows that neither the output nor a
  // temporary file stayed behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 0);
}

// A closed terminal (SIGHUP) stops pack as Ctrl-C does: status 130 and no file left, not even the temporary
// one beside the output.
TEST(Pack, ASighupLeavesNoFileBehind) {
  FrameFolder folder;
  const std::string frame = folder.writeFrame("f.png", 1280, 720).string();
  const std::string output = (folder.path() / "out").string();
  std::vector<std::string> arguments = {"pack", "--player", TALIRO_PLAYER_PATH, "-o", output};
  // The same large frame 3000 times keeps the run going long enough for the signal to arrive in
  // the middle of it.
  arguments.insert(arguments.end(), 3000, frame);
  // Runs as a process of its own, since the signal and the exit status belong to a whole process.
  test::ChildProcess taliro(TALIRO_TOOL_PATH, arguments);
  const auto entries = [&] {
    return std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator());
  };
  // Waits until pack has begun its file; a signal sent earlier would leave nothing to clean up and
  // prove nothing.
  ASSERT_TRUE(test::waitUntil([&] { return entries() == 2; }));  // the frame and the temporary file
  ::kill(taliro.pid(), SIGHUP);
  EXPECT_EQ(taliro.waitForExit(), 130);
  // Only the input frame is left.
  EXPECT_EQ(entries(), 1);
}

}  // namespace
}  // namespace taliro::tools
