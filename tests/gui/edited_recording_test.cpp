// A recording edited by `taliro edit` plays with its new title.
#include <filesystem>

#include "gui/player_window.h"
#include "platform/gbk.h"
#include "support/bmp_fixture.h"
#include "taliro/recording_writer.h"

namespace taliro::test {
namespace {

// The header stores the old title in GBK while the tool gets the new one as written here, so
// finding the window by the new title covers the conversion too.
TEST_F(PlayerProcess, AnEditedRecordingPlaysWithItsNewTitle) {
  tools::RecordingHeader header{
      .title = platform::gbk("旧标题"), .width = 320, .height = 240, .framesPerSecond = 10};
  const std::string original =
      writePlayableRecording(*tools::writeRecording(header, {{{{1, solidBmp(32, 24, 0x336699)}}, {5, 5}}}));
  const std::string edited = std::filesystem::path(original).parent_path() / "edited";
  ChildProcess edit(TALIRO_TOOL_PATH, {"edit", "--title", "新的标题", "--fps", "20", "-o", edited, original});
  // The player opens the tool's output, so the edit must have finished first.
  ASSERT_EQ(edit.waitForExit(), 0);
  start(edited);
  const std::string main = waitForWindowTitled("新的标题");
  ASSERT_FALSE(main.empty());
  xdotool("windowfocus --sync " + main + " key Escape");
  EXPECT_EQ(exitStatus(), 0);
  // Runs after the player has exited; a failed assertion above returns early and leaves the folder
  // behind.
  std::filesystem::remove_all(std::filesystem::path(original).parent_path());
}

}  // namespace
}  // namespace taliro::test
