// `taliro export` on the same screen writes the frame the player shows, caption and counter included:
// the player's own screenshot of its last frame against the exported picture of that frame, pixel for
// pixel, whether export composes from frame 1 or jumps to the frame through the seek index.
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "gui/three_frames.h"

namespace taliro::test {
namespace {

// How many pixels of the two pictures differ, as ImageMagick counts them; -1 when it cannot compare.
int differingPixels(const std::filesystem::path& a, const std::filesystem::path& b) {
  const std::string count =
      commandOutput("compare -metric AE '" + a.string() + "' '" + b.string() + "' null: 2>&1");
  return !count.empty() && std::isdigit(static_cast<unsigned char>(count.front())) ? std::stoi(count) : -1;
}

int runExport(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{"export"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  ChildProcess exporter(TALIRO_TOOL_PATH, command);
  return exporter.waitForExit().value_or(-1);
}

TEST_F(PlaybackSession, ExportedFrameIsThePlayersScreenshot) {
  const std::string caption = "\xC2\xBC\xCF\xF1 caption";  // "录像 caption" in GBK
  ASSERT_FALSE(startRecording({.title = "taliro-export",
                               .caption = caption,
                               .width = frameWidth,
                               .height = frameHeight,
                               .framesPerSecond = 10},
                              threeFrames())
                   .empty());
  leftClick();
  // Below the caption and the counter, away from the pointer mark.
  ASSERT_TRUE(waitForShownColour(120, 100, frameColours[2]));
  // Stopped after the last frame: the pop-up's screenshot is 0.bmp.
  ASSERT_TRUE(waitUntil([&] { return chooseFromPopUp(3) && std::filesystem::exists(screenshot(0)); }));
  ASSERT_EQ(readScreenshot(0, screenshotSize).bytes.size(), screenshotSize);

  const std::string recording = (folder_ / "recording").string();
  ASSERT_EQ(runExport({recording, "-o", (folder_ / "all/").string()}), 0);
  ASSERT_EQ(runExport({recording, "--from", "3", "-o", (folder_ / "last/").string()}), 0);
  EXPECT_EQ(differingPixels(screenshot(0), folder_ / "all/3.png"), 0) << "composed from frame 1";
  EXPECT_EQ(differingPixels(screenshot(0), folder_ / "last/1.png"), 0) << "through the seek index";
}

}  // namespace
}  // namespace taliro::test
