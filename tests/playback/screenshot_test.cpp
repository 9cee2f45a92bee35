// The screenshot file: its name, its bytes, and what happens when it cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "graphics/bmp_encoder.h"
#include "headless_player.h"
#include "platform/file_replace.h"
#include "platform/process.h"
#include "support/file_bytes.h"

namespace taliro::playback::test {
namespace {

namespace fs = std::filesystem;

// Builds the value from the highest byte down, shifting by eight bits each time: the bytes 36 00
// 00 00 in hexadecimal give 54. The cast to unsigned char keeps bytes from 0x80 up from being
// sign-extended, and at() throws when the file is too short for the field.
std::uint32_t littleEndian32(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
  return value;
}

TEST(ScreenshotPath, RunDirectorySlashFrameNumberDotBmp) {
  EXPECT_EQ(screenshotPath("/home/a/rec", 0), "/home/a/rec/0.bmp");
  EXPECT_EQ(screenshotPath("/home/a/rec", 12), "/home/a/rec/12.bmp");
  EXPECT_EQ(screenshotPath("/x", -3), "/x/-3.bmp");
  EXPECT_EQ(screenshotPath("", 2147483647), "/2147483647.bmp");
}

class ReplaceFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X characters in place, so the pattern has to be
    // a writable array and not a pointer to a literal.
    char pattern[] = "/tmp/taliro-shot-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(ReplaceFile, CreatesTruncatesAndWritesEmptyData) {
  const std::string path = folder_ / "7.bmp";
  // The order matters: 5000 bytes go in first so that the five bytes written next would show any
  // remainder, and the empty write then has an existing file to cut to zero length.
  EXPECT_TRUE(platform::replaceFile(path, std::string(5000, 'x')));
  EXPECT_TRUE(platform::replaceFile(path, "short"));
  EXPECT_EQ(taliro::test::readWholeFile(path), "short")
      << "an old, longer file must not leave its tail behind";
  EXPECT_TRUE(platform::replaceFile(path, ""));
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(ReplaceFile, FailsQuietlyWhereNothingCanBeWritten) {
  EXPECT_FALSE(platform::replaceFile((folder_ / "missing" / "0.bmp").string(), "data"));
  // A link planted under the screenshot's name does not redirect the write.
  const fs::path target = folder_ / "elsewhere";
  // The temporary stream closes at the end of this statement, so "keep" is in the file before the
  // link to it is made.
  std::ofstream(target) << "keep";
  fs::create_symlink(target, folder_ / "0.bmp");
  EXPECT_FALSE(platform::replaceFile((folder_ / "0.bmp").string(), "data"));
  EXPECT_EQ(taliro::test::readWholeFile(target), "keep");
}

class Screenshot : public HeadlessPlayer {
 protected:
  // Screenshots go to the run directory, outside any temporary folder, so the file has to be
  // removed by name.
  void TearDown() override {
    if (!written_.empty()) fs::remove(written_);
    HeadlessPlayer::TearDown();
  }
  // Saves under a frame number that no real run leaves next to the test program; playback goes on.
  std::string save(std::int32_t frameNumber) {
    auto& currentFrame = recording::recordingModel().currentFrame;
    // saveScreenshot takes the file's number from currentFrame, so the number is swapped in for
    // the call and the old one put back afterwards; otherwise the next tick would go on from
    // 987601 instead of from the frame shown.
    const std::int32_t shown = std::exchange(currentFrame, frameNumber);
    written_ = screenshotPath(platform::runDirectory(), frameNumber);
    saveScreenshot();
    currentFrame = shown;
    return taliro::test::readWholeFile(written_);
  }
  std::string written_;
};

TEST_F(Screenshot, SavesTheWholePanelAsA24BitBmpWhateverTheScroll) {
  loadRecording({.width = 801, .height = 600, .framesPerSecond = 10}, {solidFrame(801, 600, 0x336699)});
  togglePlayback();
  onClockTick();
  ui::verticalScrollBar().setPosition(300);  // scrolled: the file still starts at the frame's top-left
  // Setting the bar's position does not move the panel here; a wheel call with no steps applies
  // the bar's offset to it.
  scrollByWheel(0, 0);
  ASSERT_EQ(ui::mainPanel().top(), -300);

  const std::string file = save(987601);
  // A row of 801 pixels takes 2403 bytes and is padded to a multiple of four, 2404. The 54 bytes
  // in front are the 14-byte file header and the 40-byte info header.
  ASSERT_EQ(file.size(), 54u + 2404u * 600u);
  EXPECT_EQ(file.substr(0, 2), "BM");
  // The BMP header holds the file size at offset 2, the start of the pixels at 10, the width at 18
  // and the height at 22.
  EXPECT_EQ(littleEndian32(file, 2), file.size());
  EXPECT_EQ(littleEndian32(file, 10), 54u);
  EXPECT_EQ(littleEndian32(file, 18), 801u);
  EXPECT_EQ(littleEndian32(file, 22), 600u);
  EXPECT_EQ(file, graphics::encodeBmp24(graphics::rowsOf(ui::mainPanel().raster())))
      << "a fresh encoding of what the panel holds";
  // Bottom-up rows: the first stored pixel is the bottom-left one, blue-green-red.
  EXPECT_EQ(file.substr(54, 3), "\x99\x66\x33");
}

TEST_F(Screenshot, TheSameFrameSavedTwiceKeepsTheSecondPicture) {
  loadRecording({.width = 64, .height = 48, .framesPerSecond = 10},
                {solidFrame(64, 48, 0x112233), solidFrame(64, 48, 0x445566)});
  togglePlayback();
  onClockTick();
  // The first save leaves a file under the same number, so the second has to replace its contents.
  // Both pictures have the same size, which is why the colour is compared and not only the length.
  save(987602);
  onClockTick();
  const std::string second = save(987602);
  EXPECT_EQ(second, graphics::encodeBmp24(graphics::rowsOf(ui::mainPanel().raster())));
  EXPECT_EQ(second.substr(54, 3), "\x66\x55\x44");
}

TEST_F(Screenshot, DoubleClickSavesUnderTheCurrentFrameNumber) {
  loadRecording({.width = 32, .height = 32, .framesPerSecond = 10}, {solidFrame(32, 32, 0x010203)});
  recording::recordingModel().currentFrame = 987603;
  // Noted before the double click, so that TearDown removes the file even when the expectation
  // fails. No tick has run, so only the file's existence is checked.
  written_ = screenshotPath(platform::runDirectory(), 987603);
  onPanelDoubleClick();
  EXPECT_TRUE(fs::exists(written_));
}

}  // namespace
}  // namespace taliro::playback::test
