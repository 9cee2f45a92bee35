// Any frame of any recording file composed by the core without a window is the picture the player's
// screenshot path writes for it: the recording behind the real bare player, behind a stand-in Windows
// player, and alone in a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "core/frame_compositor.h"
#include "core/opened_recording.h"
#include "core/panel_look.h"
#include "graphics/bmp_encoder.h"
#include "graphics/jpeg_codec.h"
#include "headless_player.h"
#include "platform/process.h"
#include "recording/frame_composition.h"
#include "recording/loader.h"
#include "support/file_bytes.h"
#include "support/pe_stand_in.h"
#include "support/recording_files.h"

namespace taliro::playback::test {
namespace {

namespace fs = std::filesystem;
using tools::RecordedFrame;

constexpr std::int32_t width = 200, height = 150;  // tiles of 20 x 15
constexpr std::int32_t shotNumberBase = 880000;    // no real run leaves screenshots of these numbers

std::string jpegTile(int w, int h, graphics::Pixel colour) {
  const graphics::Picture picture = graphics::Picture::create(w, h, colour).value();
  std::string jpeg = graphics::encodeJpeg(graphics::rowsOf(picture, 0, 0, w, h), 85).value();
  EXPECT_TRUE(tools::isSeparatorSafePicture(jpeg));
  return jpeg;
}

// Frames that take every step of composition: a full first frame with a caption, changed tiles of both
// formats, an empty frame with the pointer outside, a frame whose tile numbers do not match its pictures
// (the last picture entry must not be empty: it would not count as a frame).
std::string mixedRecording() {
  const std::vector<RecordedFrame> frames = {
      {{{1, taliro::test::solidBmp(width, height, 0x3366CC)},
        {55, jpegTile(20, 15, graphics::opaque(250, 200, 0))}},
       {30, 40}},
      {{{12, taliro::test::solidBmp(20, 15, 0x00FF00)},
        {100, jpegTile(20, 15, graphics::opaque(200, 0, 200))}},
       {120, 90}},
      {{}, {-10, -10}},
      {{{23, taliro::test::solidBmp(20, 15, 0xFF0000)}, {24, taliro::test::solidBmp(20, 15, 0xFF0000)}},
       {60, 60}},
  };
  std::string numbers = tools::tileListSectionOf(frames);
  numbers.replace(numbers.find("23|24"), 5, "23");  // frame 4: two pictures, one number
  const tools::RecordingHeader header{.title = "t",
                                      .caption = platform::gbk("标题 caption"),
                                      .width = width,
                                      .height = height,
                                      .framesPerSecond = 5};
  return tools::joinSections({tools::pictureSectionOf(frames), tools::headerSectionOf(header), numbers,
                              tools::pointerSectionOf(frames)});
}

class CoreComposition : public HeadlessPlayer {
 protected:
  void TearDown() override {
    for (const std::string& path : written_) fs::remove(path);
    HeadlessPlayer::TearDown();
  }

  // Loads player + recording through the player's loader, shows every frame and saves each screenshot.
  std::vector<std::string> playerScreenshots(const std::string& recording) {
    image_ = taliro::test::bareTestPlayer() + recording;
    auto& model = recording::recordingModel();
    model.selfImage = image_;
    recording::loadRecording();
    std::vector<std::string> shots;
    for (std::int32_t n = 1; n <= model.frameCount; ++n) {
      recording::showFrame(n);
      model.currentFrame = shotNumberBase + n;
      written_.push_back(screenshotPath(platform::runDirectory(), model.currentFrame));
      saveScreenshot();
      shots.push_back(taliro::test::readWholeFile(written_.back()));
    }
    return shots;
  }

  // Opens the file with the core alone and composes every frame on a picture of its own.
  static std::vector<std::string> coreFrames(const std::string& path, core::RecordingPlacement placement) {
    auto opened = core::OpenedRecording::open(path);
    EXPECT_TRUE(opened) << opened.error().what;
    if (!opened) return {};
    EXPECT_EQ(opened->file().start().placement, placement);
    const std::optional<core::Failure> unread = opened->readFrames();
    EXPECT_FALSE(unread) << unread->describe();
    if (unread) return {};
    const core::HeaderValues& header = *opened->header();
    auto canvas = core::FrameCanvas::create(
        core::clampPanelExtent(header.frameWidth), core::clampPanelExtent(header.frameHeight),
        core::initialTextStyle(graphics::fallbackDotsPerInch), core::initialPanelLook.background);
    EXPECT_TRUE(canvas);
    core::FrameCompositor compositor;
    const core::FrameLook look{.frameWidth = header.frameWidth,
                               .frameHeight = header.frameHeight,
                               .frameCount = opened->frames().frameCount(),
                               .caption = header.caption.value_or("")};
    std::vector<std::string> frames;
    for (std::int32_t n = 1; n <= look.frameCount; ++n) {
      const auto failure = compositor.compose(opened->frames(), n, look, canvas->canvas(),
                                              graphics::ParallelDecoder::shared());
      EXPECT_FALSE(failure) << failure->describe();
      frames.push_back(graphics::encodeBmp24(graphics::rowsOf(canvas->picture())));
    }
    return frames;
  }

  static std::string writeFile(const std::string& bytes) {
    const std::string path = taliro::test::makeTemporaryFolder() + "/recording";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::string image_;
  std::vector<std::string> written_;
};

TEST_F(CoreComposition, EveryFrameOfEveryKindOfFileIsThePlayersScreenshot) {
  const std::string recording = mixedRecording();
  const std::vector<std::string> shots = playerScreenshots(recording);
  ASSERT_EQ(shots.size(), 4u);
  const taliro::test::PeStandIn pe = taliro::test::peStandIn(true);
  const std::pair<std::string, core::RecordingPlacement> files[] = {
      {taliro::test::writePlayableRecording(recording), core::RecordingPlacement::behindElfPlayer},
      {writeFile(pe.bytes + recording), core::RecordingPlacement::behindPePlayer},
      {writeFile(recording), core::RecordingPlacement::dataOnly},
  };
  for (const auto& [path, placement] : files) {
    const std::vector<std::string> frames = coreFrames(path, placement);
    ASSERT_EQ(frames.size(), shots.size()) << path;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      EXPECT_FALSE(shots[i].empty());
      EXPECT_TRUE(frames[i] == shots[i]) << path << ": frame " << i + 1 << " differs from the screenshot";
    }
    fs::remove_all(fs::path(path).parent_path());
  }
  // The frames differ from each other, so the comparison compares something.
  EXPECT_NE(shots[0], shots[1]);
  EXPECT_NE(shots[2], shots[3]);
}

}  // namespace
}  // namespace taliro::playback::test
