// The loader on recordings written in code, behind the real bare player.
#include <gtest/gtest.h>

#include "recording/headless_main_window.h"
#include "recording/loader.h"
#include "support/bmp_fixture.h"
#include "support/recording_files.h"
#include "taliro/recording_writer.h"

namespace taliro::recording {
namespace {

using tools::RecordedFrame;
using tools::RecordingHeader;

// Puts a recording behind the bare player's bytes, runs loadRecording() on the result, and checks
// what reaches the recording model, the main window's caption and the main panel. load() turns a
// fatal failure into a return value, so a test can check its error number and also the state left
// behind. That state outlives a load, so a test that loads more than once calls SetUp() in
// between.
class Loader : public HeadlessMainWindow {
 protected:
  // Loads player + recording as the program's own file would be; returns the fatal failure, if any.
  std::optional<test::FatalFailure> load(const std::string& recording) {
    image_ = test::bareTestPlayer() + recording;
    recordingModel().selfImage = image_;
    try {
      // Takes no argument: it works on the selfImage set just before. Only FatalFailure is caught;
      // another exception would fail the test.
      loadRecording();
    } catch (const test::FatalFailure& failure) {
      return failure;
    }
    return std::nullopt;
  }
  // A member because the loaded picture entries point into these bytes after load() returns. The
  // next load() replaces them, so earlier entries must not be used after it.
  std::string image_;
};

// An absent title and an empty one are different inputs, hence the optional.
RecordingHeader headerOf(std::optional<std::string> title, std::int32_t width = 800,
                         std::int32_t height = 600) {
  return {.title = std::move(title),
          .caption = "cap",
          .address = "https://example.org/x",
          .width = width,
          .height = height,
          .framesPerSecond = 5};
}

// Each frame is its numbered tiles, then its pointer position: tiles 1 and 2 with 10,20, then tile
// 3 with 30,40.
std::vector<RecordedFrame> twoFrames() {
  return {{{{1, taliro::test::solidBmp(80, 60, 0xFF0000)}, {2, taliro::test::solidBmp(80, 60, 0x00FF00)}},
           {10, 20}},
          {{{3, taliro::test::solidBmp(80, 60, 0x0000FF)}}, {30, 40}}};
}

TEST_F(Loader, ReadsTheHeaderAndTheFrameEntries) {
  ASSERT_FALSE(load(*tools::writeRecording(headerOf(platform::gbk("标题")), twoFrames())));
  const RecordingModel& model = recordingModel();
  EXPECT_EQ(ui::mainWindow().caption(), platform::gbk("标题"));
  EXPECT_EQ(model.overlayCaption, "cap");
  EXPECT_EQ(model.linkAddress, "https://example.org/x");
  EXPECT_EQ(model.frameWidth, 800);
  EXPECT_EQ(model.frameHeight, 600);
  EXPECT_EQ(model.framesPerSecond, 5);
  EXPECT_EQ(ui::mainPanel().width(), 800);
  EXPECT_EQ(ui::mainPanel().height(), 600);
  EXPECT_EQ(model.frameCount, 2);
  EXPECT_EQ(model.frames.frameCount(), 2);
  // Frames count from 1 and the lists from 0, so "1 - 1" is frame 1.
  EXPECT_EQ(model.frames.tileLists.at(1 - 1), "1|2");
  EXPECT_EQ(model.frames.pointers.at(2 - 1), "30|40");
  // Entries are views into the program's own bytes, not copies.
  EXPECT_GE(model.frames.pictures.at(1 - 1).data(), image_.data());
  EXPECT_LT(model.frames.pictures.at(1 - 1).data(), image_.data() + image_.size());
  EXPECT_FALSE(ui::mainPanel().hasRaster());  // nothing is drawn, or allocated, before a frame is shown
}

TEST_F(Loader, TitleRules) {
  struct Row {
    std::optional<std::string> field;
    std::string title;
  };
  // Only an absent title gets the default caption; an empty one stays empty.
  const Row rows[] = {{std::nullopt, platform::gbk("Taliro播放器")}, {"", ""}, {"a", "a"}};
  for (const Row& row : rows) {
    SetUp();
    ASSERT_FALSE(load(*tools::writeRecording(headerOf(row.field), twoFrames())));
    EXPECT_EQ(ui::mainWindow().caption(), row.title);
  }
}

TEST_F(Loader, FrameSizeAboveThePanelLimitKeepsTheFieldButClampsThePanel) {
  // The model keeps 40000 and -5 as read, while the panel limits them to 32627 and 0.
  ASSERT_FALSE(load(*tools::writeRecording(headerOf("t", 40000, -5), twoFrames())));
  EXPECT_EQ(recordingModel().frameWidth, 40000);
  EXPECT_EQ(recordingModel().frameHeight, -5);
  EXPECT_EQ(ui::mainPanel().width(), 32627);
  EXPECT_EQ(ui::mainPanel().height(), 0);
}

TEST_F(Loader, MissingPiecesFailAtTheFirstOneWithWhatCameBeforeInEffect) {
  const auto frames = twoFrames();
  const std::string pictures = tools::pictureSectionOf(frames);
  const std::string tileLists = tools::tileListSectionOf(frames);
  const std::string pointers = tools::pointerSectionOf(frames);
  // Six header fields: everything up to the height is read, then index failure 1; the panel keeps its size.
  auto failure = load(tools::joinSections({pictures, "six|<no>|<no>|<no>|640|480", tileLists, pointers}));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->errorNumber, 1);
  EXPECT_EQ(ui::mainWindow().caption(), "six");
  EXPECT_EQ(recordingModel().frameWidth, 640);
  EXPECT_EQ(recordingModel().frameHeight, 480);
  // 640 here would mean the panel was resized before the missing seventh field was noticed.
  EXPECT_EQ(ui::mainPanel().width(), 584);

  // Three sections: the failure comes before the header is read.
  SetUp();
  // The pointer section is missing. The title "t" must not reach the window, which still has its
  // caption from SetUp().
  failure = load(tools::joinSections({pictures, "t|<no>|<no>|<no>|1|1|1", tileLists}));
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->errorNumber, 1);
  EXPECT_EQ(ui::mainWindow().caption(), platform::gbk("播放器"));

  // No recording at all.
  SetUp();
  failure = load("");
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->errorNumber, 1);
}

TEST_F(Loader, PiecesBehindTheFourthSectionAreIgnored) {
  const auto frames = twoFrames();
  const std::string plain = *tools::writeRecording(headerOf("t"), frames);
  // The first adds one empty piece, the second a filled piece and an empty one.
  for (const std::string& recording : {plain + "<lei>", plain + "<lei>more|stuff<lei>"}) {
    SetUp();
    ASSERT_FALSE(load(recording));
    EXPECT_EQ(recordingModel().frameCount, 2);
    // The last entry of the fourth section would show any text wrongly joined to it.
    EXPECT_EQ(recordingModel().frames.pointers.at(2 - 1), "30|40");
  }
}

TEST_F(Loader, EmptyFrameEntriesCount) {
  const std::string p1 = taliro::test::solidBmp(8, 8, 1), p2 = taliro::test::solidBmp(8, 8, 2),
                    p3 = taliro::test::solidBmp(8, 8, 3);
  // "BBBB" divides frames and "AAAA" the pictures within one, so two "BBBB" in a row leave an
  // empty second frame between p2 and p3. The tile lists have the same gap, which keeps entry 3
  // beside p3.
  ASSERT_FALSE(
      load(tools::joinSections({p1 + "AAAA" + p2 + "BBBB" + "BBBB" + p3, "t|<no>|<no>|<no>|100|100|5",
                                "1|2BBBBBBBB3", "1|1BBBB2|2BBBB3|3"})));
  EXPECT_EQ(recordingModel().frameCount, 3);
  EXPECT_EQ(recordingModel().frames.pictures.at(2 - 1), "");
  EXPECT_EQ(recordingModel().frames.tileLists.at(2 - 1), "");
}

}  // namespace
}  // namespace taliro::recording
