// A folder of PNG frames packed by `taliro pack` plays as a recording of its own.
#include <fstream>
#include <utility>

#include "gui/playback_session.h"
#include "support/colour_match.h"

namespace taliro::test {
namespace {

// Tiles are stored as JPEG, so colours come back close, not exact.
bool near(std::uint32_t shown, std::uint32_t expected, int tolerance = 12) {
  return nearColour(shown, expected, tolerance);
}

bool isAFrame(std::uint32_t shown) {
  return near(shown, 0x2080C0) || near(shown, 0xC04020);
}

TEST_F(PlaybackSession, PackedPngFolderShowsItsTitleAndFrameSize) {
  const std::string frames = makeTemporaryFolder();
  ASSERT_EQ(std::system(("convert -size 320x240 xc:'#2080C0' " + frames +
                         "/frame1.png && convert -size 320x240 "
                         "xc:'#C04020' " +
                         frames + "/frame2.png")
                            .c_str()),
            0);
  folder_ = makeTemporaryFolder();
  const std::string recording = folder_.string() + "/packed";
  ChildProcess pack(TALIRO_TOOL_PATH,
                    {"pack", "--title", "打包的录像", "--fps", "5", "-o", recording, frames});
  ASSERT_EQ(pack.waitForExit(), 0);
  player_ = std::make_unique<ChildProcess>(recording);
  window_ = waitForWindowTitled("打包的录像");
  ASSERT_FALSE(window_.empty());
  leftClick();
  // Frame 1 fills a panel of exactly the frame's size; beyond it the window's background shows.
  ASSERT_TRUE(waitUntil([&] { return isAFrame(shownColour(200, 200)); }));
  EXPECT_TRUE(isAFrame(shownColour(319, 239)));
  EXPECT_EQ(shownColour(321, 241), 0xF0F0F0u);
  std::filesystem::remove_all(frames);
}

// Left half: flat blue with dark strokes, a few colours, stored lossless; right half: a grainy gradient,
// a photo, stored as JPEG.
std::uint32_t mixedPixel(int x, int y) {
  if (x < 160) return (x % 11 < 2 && y % 20 < 14) ? 0x101820u : 0x2080C0u;
  const std::uint32_t grain = static_cast<std::uint32_t>((x * 31 + y * 17) % 7);
  return (static_cast<std::uint32_t>(x - 160 + grain) << 16) | (static_cast<std::uint32_t>(y + grain) << 8) |
         0x60;
}

void writeMixedFrame(const std::string& ppmPath) {
  std::string ppm = "P6\n320 240\n255\n";
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      const std::uint32_t c = mixedPixel(x, y);
      ppm += {static_cast<char>(c >> 16), static_cast<char>((c >> 8) & 0xFF), static_cast<char>(c & 0xFF)};
    }
  }
  std::ofstream(ppmPath, std::ios::binary) << ppm;
}

TEST_F(PlaybackSession, ARecordingOfMixedTileFormatsShowsFlatTilesExactlyAndPhotoTilesClosely) {
  const std::string frames = makeTemporaryFolder();
  writeMixedFrame(frames + "/frame.ppm");
  ASSERT_EQ(std::system(("convert " + frames + "/frame.ppm " + frames + "/frame1.png").c_str()), 0);
  folder_ = makeTemporaryFolder();
  const std::string recording = folder_.string() + "/mixed";
  ChildProcess pack(TALIRO_TOOL_PATH, {"pack", "--title", "mixed", "-o", recording, frames + "/frame1.png"});
  ASSERT_EQ(pack.waitForExit(), 0);
  const std::string bytes = readWholeFile(recording);
  ASSERT_NE(bytes.find("GIF89a"), std::string::npos);
  ASSERT_NE(bytes.find("\xff\xd8\xff"), std::string::npos);
  player_ = std::make_unique<ChildProcess>(recording);
  window_ = waitForWindowTitled("mixed");
  ASSERT_FALSE(window_.empty());
  leftClick();
  // Below the caption and counter, away from the pointer mark at 0,0.
  ASSERT_TRUE(waitForShownColour(100, 100, mixedPixel(100, 100)));
  for (const auto& [x, y] : {std::pair{22, 130}, {23, 130}, {150, 235}, {159, 99}}) {
    EXPECT_EQ(shownColour(x, y), mixedPixel(x, y)) << x << "," << y;
  }
  for (const auto& [x, y] : {std::pair{170, 100}, {240, 150}, {319, 239}}) {
    EXPECT_TRUE(near(shownColour(x, y), mixedPixel(x, y), 16)) << x << "," << y;
  }
  std::filesystem::remove_all(frames);
}

}  // namespace
}  // namespace taliro::test
