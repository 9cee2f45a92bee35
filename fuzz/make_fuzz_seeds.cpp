// Writes the seeds of the fuzz targets that read recordings or videos: small recordings a recorder would
// write, a few malformed ones assembled from raw pieces, and short videos of every kind the tool writes.
// Usage: make_fuzz_seeds <picture folder> <corpus folder>; each target's seeds go to a folder of its name.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/bmp_fixture.h"
#include "support/file_bytes.h"
#include "taliro/recording_writer.h"
#include "taliro/video/video_writer.h"

namespace {

using namespace taliro::tools;
using taliro::test::readWholeFile;
using taliro::test::solidBmp;

bool writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

RecordingHeader header(std::int32_t width, std::int32_t height) {
  return {.title = "t",
          .caption = "cap",
          .address = std::nullopt,
          .width = width,
          .height = height,
          .framesPerSecond = 5};
}

// The recording, or the end of the program with the rule the frames break.
std::string written(const RecordingHeader& header, const std::vector<RecordedFrame>& frames) {
  taliro::Result<std::string> recording = writeRecording(header, frames);
  if (!recording) {
    std::fprintf(stderr, "make_fuzz_seeds: %s\n", recording.error().what.c_str());
    std::exit(1);
  }
  return std::move(recording).value();
}

using Seeds = std::vector<std::pair<std::string, std::string>>;

// The recording fuzzer's: recordings the player plays, and pieces it must stop at cleanly.
Seeds recordingSeeds(const std::string& pictures) {
  Seeds seeds;
  // Two frames of BMP tiles on a 100 x 70 frame, the second changing one tile.
  const std::vector<RecordedFrame> bmpFrames = {
      {{{1, solidBmp(10, 7, 0xFF0000)}, {2, solidBmp(10, 7, 0x00FF00)}, {100, solidBmp(10, 7, 0x0000FF)}},
       {5, 6}},
      {{{11, solidBmp(10, 7, 0xFFFFFF)}}, {90, 60}}};
  seeds.emplace_back("bmp_tiles", written(header(100, 70), bmpFrames));

  // One frame with a tile of every other format the player draws.
  std::vector<TilePicture> tiles;
  int tileNumber = 1;
  for (const char* name : {"jpeg_baseline.jpg", "jpeg_progressive.jpg", "gif_transparent.gif", "ico_32.ico",
                           "cur_32.cur", "pcx_8.pcx", "pcx_24.pcx", "bmp_8_rle.bmp", "bmp_32_alpha.bmp"}) {
    std::string bytes = readWholeFile(pictures + "/" + name);
    if (!bytes.empty() && isSeparatorSafePicture(bytes)) tiles.push_back({tileNumber++, std::move(bytes)});
  }
  seeds.emplace_back("mixed_tiles", written(header(160, 160), {{tiles, {20, 30}}}));

  // Raw pieces for what a recorder never writes: tile numbers outside the grid, far coordinates,
  // full-width numbers, an empty frame, more pictures than numbers, the largest frame the panel takes.
  const std::string tile = solidBmp(4, 3, 0x123456);
  seeds.emplace_back("far_tiles", joinSections({tile + "AAAA" + tile + "AAAA" + tile + "BBBB" + "BBBB" + tile,
                                                "<no>|<no>|<no>|<no>|\xA3\xB1\xA3\xB2\xA3\xB0|-70|1d1",
                                                "0|-2147483648|2147483647BBBBBBBB1|2",
                                                "-10|-10BBBB2147483647|-2147483648BBBB1|2|3"}));
  seeds.emplace_back("largest_frame", joinSections({tile, "big|<no>|<no>|https://example.org|32627|32627|25",
                                                    "100", "32600|32600"}));
  seeds.emplace_back("three_sections", joinSections({tile, "t|c|<no>|<no>|8|8|1", "1"}));
  seeds.emplace_back("short_header", joinSections({tile, "t|c|<no>|<no>|8|8", "1", "0|0"}));
  return seeds;
}

// A JPEG cut before its scan: its header promises a picture that does not decode.
std::string jpegWithoutScan(const std::string& jpeg) {
  return jpeg.substr(0, jpeg.find("\xFF\xDA"));
}

// The seek index fuzzer's: frames whose steps the index must follow, lose and find again.
Seeds seekSeeds(const std::string& pictures) {
  Seeds seeds;
  // A JPEG whose header promises a picture that does not decode, early and never covered; icons with a
  // mask stacked on one cell (clear of the caption) past what a region keeps, then covered again; a frame
  // that only moves the pointer.
  const std::string icon = readWholeFile(pictures + "/ico_32.ico");
  const std::string lying = jpegWithoutScan(readWholeFile(pictures + "/jpeg_baseline.jpg"));
  std::vector<RecordedFrame> layered{
      {{{1, solidBmp(16, 12, 0x406080)}, {12, solidBmp(16, 12, 0x604080)}}, {1, 1}},
      {{{50, lying}, {13, solidBmp(16, 12, 0x804060)}}, {2, 2}}};
  for (int n = 3; n <= 36; ++n) layered.push_back({{{45, icon}}, {n, 3}});
  layered.push_back({{}, {50, 40}});
  std::vector<TilePicture> cover;
  for (int tileNumber : {45, 46}) cover.push_back({tileNumber, solidBmp(16, 12, 0x208040)});
  layered.push_back({cover, {3, 3}});
  seeds.emplace_back("layered_cell", written(header(160, 120), layered));

  // Frames that draw nothing: mismatched counts, and a last frame that lacks its pointer entry.
  const std::string tile = solidBmp(8, 6, 0x806040);
  seeds.emplace_back(
      "odd_frames",
      joinSections({tile + "BBBB" + tile + "AAAA" + tile + "BBBB" + tile + "BBBB" + tile,
                    "t|caption|<no>|<no>|80|60|10", "1BBBB2|3BBBB4BBBB5", "1|1BBBB2|2BBBB3|3"}));
  // Tiles of the three sizes the grid rounds to, on a frame whose sides the tile size does not divide.
  std::vector<RecordedFrame> uneven;
  for (int n = 1; n <= 6; ++n)
    uneven.push_back(
        {{{n * 17 % 100 + 1, solidBmp(9 + n, 7, 0x102030u * static_cast<std::uint32_t>(n))}}, {n, n}});
  seeds.emplace_back("uneven_grid", written(header(95, 73), uneven));
  return seeds;
}

// The info and edit fuzzer's: recordings with the fuzzer's two last bytes, which field edit changes to
// which new value (field - 1 + 7 * value) and whether a player comes first (1) and tiles are decoded (2).
Seeds infoEditSeeds(const Seeds& recordings) {
  const std::pair<const char*, std::string> choices[] = {
      {"bmp_tiles", {'\x00', '\x03'}},     // the title edited, behind a player, tiles decoded
      {"mixed_tiles", {'\x2B', '\x02'}},   // the caption emptied
      {"far_tiles", {'\x33', '\x01'}},     // the password given a separator
      {"short_header", {'\x12', '\x00'}},  // a header no edit can make whole
  };
  Seeds seeds;
  for (const auto& [name, choice] : choices) {
    for (const auto& [seedName, bytes] : recordings) {
      if (seedName == name) seeds.emplace_back(seedName, bytes + choice);
    }
  }
  // Fields after the seventh and bytes behind a zero byte stay; a GBK character swallows a separator.
  const std::string tile = solidBmp(4, 3, 0x654321);
  seeds.emplace_back(
      "long_header",
      joinSections({tile, std::string("t|c|<no>|<no>|8|8|1|more") + '\0' + "|hidden", "1", "2|3"}) +
          std::string{'\x1B', '\x00'});
  seeds.emplace_back("gbk_header", joinSections({tile, "\xB0\xA1|\xB0|x|<no>|8|8|5", "1", "2|3"}) +
                                       std::string{'\x4D', '\x01'});
  return seeds;
}

bool writeSeeds(const std::string& folder, const Seeds& seeds) {
  for (const auto& [name, bytes] : seeds) {
    if (!writeFile(folder + "/" + name, bytes)) {
      std::fprintf(stderr, "cannot write %s/%s\n", folder.c_str(), name.c_str());
      return false;
    }
  }
  return true;
}

// The video probe fuzzer's: three frames of each kind of video the tool writes, and lists that name
// other files.
bool writeVideoSeeds(const std::string& folder) {
  using namespace taliro::tools::video;
  constexpr std::int32_t width = 24, height = 16;
  for (const auto& [format, name] :
       {std::pair{VideoFormat::mp4, "clip.mp4"}, std::pair{VideoFormat::mkv, "clip.mkv"},
        std::pair{VideoFormat::webm, "clip.webm"}, std::pair{VideoFormat::gif, "clip.gif"}}) {
    auto writer = VideoWriter::create(folder + "/" + name, {.format = format,
                                                            .sourceWidth = width,
                                                            .sourceHeight = height,
                                                            .width = width,
                                                            .height = height,
                                                            .framesPerSecond = 10,
                                                            .threads = 1});
    if (!writer) {
      std::fprintf(stderr, "%s\n", writer.error().what.c_str());
      return false;
    }
    for (std::uint8_t n = 0; n < 3; ++n) {
      std::vector<unsigned char> pixels(std::size_t{width} * height * 3, static_cast<unsigned char>(60 * n));
      const taliro::graphics::PixelRows rows{
          .firstRow = pixels.data(), .strideBytes = width * 3u, .width = width, .height = height};
      if (auto error = (*writer)->write(rows)) {
        std::fprintf(stderr, "%s\n", error->what.c_str());
        return false;
      }
    }
    if (auto error = (*writer)->finish()) {
      std::fprintf(stderr, "%s\n", error->what.c_str());
      return false;
    }
  }
  return writeSeeds(folder, {{"concat_list", "ffconcat version 1.0\nfile '/etc/hostname'\n"},
                             {"playlist",
                              "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nhttp://127.0.0.1:9/a.ts\n"
                              "#EXT-X-ENDLIST\n"}});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_fuzz_seeds <picture folder> <corpus folder>\n");
    return 2;
  }
  const std::string pictures = argv[1], corpus = argv[2];
  const Seeds recordings = recordingSeeds(pictures);
  const bool written = writeSeeds(corpus + "/recording_fuzzer", recordings) &&
                       writeSeeds(corpus + "/seek_index_fuzzer", seekSeeds(pictures)) &&
                       writeSeeds(corpus + "/info_edit_fuzzer", infoEditSeeds(recordings)) &&
                       writeVideoSeeds(corpus + "/video_probe_fuzzer");
  return written ? 0 : 1;
}
