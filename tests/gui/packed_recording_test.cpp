// A folder of PNG frames packed by `taliro pack` plays as a recording of its own.
#include "gui/playback_session.h"

namespace taliro::test {
namespace {

// Tiles are stored as JPEG, so colours come back close, not exact.
bool near(std::uint32_t shown, std::uint32_t expected) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((shown >> shift) & 0xFF), b = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - b) > 12) return false;
  }
  return true;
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

}  // namespace
}  // namespace taliro::test
