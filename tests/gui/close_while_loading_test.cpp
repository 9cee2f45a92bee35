// Closing the main window while the loader is still splitting a large recording ends cleanly.
#include "gui/player_window.h"
#include "taliro/recording_writer.h"

namespace taliro::test {
namespace {

// About 256 MB of frame entries: the loader is still at them when the window first shows.
std::string largeRecording() {
  const std::string tile(64 * 1024, 'C');
  std::string pictures, tileLists, pointers;
  constexpr int frames = 4096;
  pictures.reserve(static_cast<std::size_t>(frames) * (tile.size() + 4));
  for (int frame = 0; frame < frames; ++frame) {
    pictures += (frame ? "BBBB" : "") + tile;
    tileLists += (frame ? "BBBB1" : "1");
    pointers += (frame ? "BBBB1|1" : "1|1");
  }
  return tools::joinSections({pictures, "large|<no>|<no>|<no>|640|480|25", tileLists, pointers});
}

TEST_F(PlayerProcess, EscapeWhileTheLoaderRunsEndsWithStatus0) {
  start(writePlayableRecording(largeRecording()));
  std::string main;
  ASSERT_TRUE(waitUntil([&] {
    const auto windows = playerWindows();
    if (!windows.empty()) main = windows.front();
    return !main.empty();
  }));
  xdotool("windowfocus --sync " + main + " key Escape");
  EXPECT_EQ(exitStatus(), 0);
}

}  // namespace
}  // namespace taliro::test
