// A recording packed on Linux for Windows: `taliro pack --target windows` takes taliro-player.exe from
// beside taliro, and the file it writes starts under Wine and plays its frames.
#include <filesystem>

#include "windows/wine_session.h"

namespace taliro::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* frameColours[] = {"2080C0", "C04020", "30A050"};

TEST_F(WinePlayer, ARecordingPackedWithTargetWindowsStartsAndPlays) {
  folder_ = makeTemporaryFolder();
  // taliro and the Windows player side by side, as they are installed together.
  fs::copy_file(TALIRO_TOOL_PATH, folder_ / "taliro");
  fs::copy_file(TALIRO_WINDOWS_PLAYER_PATH, folder_ / "taliro-player.exe");
  std::string frames;
  for (const char* colour : frameColours) {
    const std::string frame = (folder_ / (std::string(colour) + ".png")).string();
    commandOutput("convert -size 200x150 xc:'#" + std::string(colour) + "' '" + frame + "'");
    frames += " '" + frame + "'";
  }
  const std::string packed = (folder_ / "packed.exe").string();
  EXPECT_EQ(commandOutput("'" + (folder_ / "taliro").string() +
                          "' pack --target windows --title taliro-packed --fps 5 --pointer 190,140 -o '" +
                          packed + "'" + frames + " >/dev/null 2>&1; echo $?"),
            "0\n");

  start(packed);
  const std::string window = waitForWindowTitled("taliro-packed");
  ASSERT_FALSE(window.empty());
  click(window, resizableFrame, 100, 100);
  // At 200 ms a frame, every frame is seen, in order.
  std::vector<std::uint32_t> seen;
  ASSERT_TRUE(waitUntil([&] {
    const std::uint32_t colour = clientPixel(window, resizableFrame, 150, 20);
    if (seen.empty() || seen.back() != colour) seen.push_back(colour);
    return colour == 0x30A050;
  }));
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(std::vector<std::uint32_t>(seen.end() - 3, seen.end()),
            (std::vector<std::uint32_t>{0x2080C0, 0xC04020, 0x30A050}));
  pressKey(window, "Escape");
  EXPECT_EQ(exitStatus(), 0);
}

}  // namespace
}  // namespace taliro::test
