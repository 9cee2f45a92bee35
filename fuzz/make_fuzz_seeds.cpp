// Writes the seed recordings of the recording fuzzer: small recordings a recorder would write, and a few
// malformed ones assembled from raw pieces. Usage: make_fuzz_seeds <picture folder> <output folder>.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/bmp_fixture.h"
#include "support/file_bytes.h"
#include "taliro/recording_writer.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_fuzz_seeds <picture folder> <output folder>\n");
    return 2;
  }
  const std::string pictures = argv[1], out = std::string(argv[2]) + "/";
  std::vector<std::pair<std::string, std::string>> seeds;

  // Two frames of BMP tiles on a 100 x 70 frame, the second changing one tile.
  const std::vector<RecordedFrame> bmpFrames = {
      {{{1, solidBmp(10, 7, 0xFF0000)}, {2, solidBmp(10, 7, 0x00FF00)}, {100, solidBmp(10, 7, 0x0000FF)}},
       5,
       6},
      {{{11, solidBmp(10, 7, 0xFFFFFF)}}, 90, 60}};
  seeds.emplace_back("bmp_tiles", *writeRecording(header(100, 70), bmpFrames));

  // One frame with a tile of every other format the player draws.
  std::vector<TilePicture> tiles;
  int tileNumber = 1;
  for (const char* name : {"jpeg_baseline.jpg", "jpeg_progressive.jpg", "gif_transparent.gif", "ico_32.ico",
                           "cur_32.cur", "pcx_8.pcx", "pcx_24.pcx", "bmp_8_rle.bmp", "bmp_32_alpha.bmp"}) {
    std::string bytes = readWholeFile(pictures + "/" + name);
    if (!bytes.empty() && isSeparatorSafePicture(bytes)) tiles.push_back({tileNumber++, std::move(bytes)});
  }
  seeds.emplace_back("mixed_tiles", *writeRecording(header(160, 160), {{tiles, 20, 30}}));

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

  for (const auto& [name, bytes] : seeds) {
    if (!writeFile(out + name, bytes)) {
      std::fprintf(stderr, "cannot write %s\n", (out + name).c_str());
      return 1;
    }
  }
  return 0;
}
