// The limits the recording fuzzer of fuzz/ cannot show itself because it holds the panel small (the suite
// replays its seeds and kept crashers as FuzzReplay.recording_fuzzer): tiles and pointers anywhere in the
// 32-bit range stay inside the raster, and the largest frame the panel takes costs nothing until a frame
// is composed, then either fits or ends in the allocation failure of the fatal report.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "core/container_format.h"
#include "recording/frame_composition.h"
#include "recording/headless_main_window.h"
#include "recording/loader.h"
#include "support/address_space_limit.h"
#include "support/bmp_fixture.h"
#include "support/recording_files.h"
#include "support/sanitizers.h"
#include "taliro/recording_writer.h"

namespace taliro::recording {
namespace {

// As in the fuzzer: at most this many frames are composed.
constexpr std::int32_t maxComposedFrames = 64;

class RecordingFuzzRegressions : public HeadlessMainWindow {
 protected:
  // Player + recording as the program's own file; false when loading ended in the fatal report.
  bool load(const std::string& recording) {
    image_ = test::bareTestPlayer() + recording;
    recordingModel().selfImage = image_;
    try {
      loadRecording();
    } catch (const test::FatalFailure&) {
      return false;
    }
    return true;
  }
  // Composes the frames in order until the first fatal report; returns how many were composed.
  std::int32_t play() {
    std::int32_t n = 1;
    try {
      for (; n <= std::min(recordingModel().frameCount, maxComposedFrames); ++n) showFrame(n);
    } catch (const test::FatalFailure&) {
    }
    return n - 1;
  }
  std::string image_;
};

std::string rawRecording(const std::string& header, const std::string& tileNumbers,
                         const std::string& pointer) {
  const std::string tile = taliro::test::solidBmp(10, 7, 0xFF00FF);
  return tools::joinSections({tile, header, tileNumbers, pointer});
}

// The panel is 100 x 70; the frame size of the header, the tile number and the pointer come from anywhere
// in the 32-bit range. Wherever they land, composition only touches the raster (the address sanitizer
// build checks every pixel access), and the raster keeps the panel's size.
TEST_F(RecordingFuzzRegressions, TilesAndPointersAnywhereStayInsideTheRaster) {
  struct Row {
    const char* frameSize;
    const char* tileNumber;
    const char* pointer;
  };
  const Row rows[] = {
      {"100|70", "-2147483648", "2147483647|-2147483648"},
      {"100|70", "2147483647", "-2147483648|2147483647"},
      {"100|70", "0", "-30|-30"},
      {"100|70", "101", "99|69"},
      {"2147483647|2147483647", "100", "2147483600|2147483600"},
      {"-2147483648|-2147483648", "100", "0|0"},
      {"2147483647|-2147483648", "-2147483648", "1e300|-1e300"},
      {"32627|32627", "55", "1|1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.frameSize) + " tile " + row.tileNumber + " pointer " + row.pointer);
    SetUp();
    ASSERT_TRUE(load(
        rawRecording(std::string("t|c|<no>|<no>|") + row.frameSize + "|5", row.tileNumber, row.pointer)));
    ui::mainPanel().setWidth(100);
    ui::mainPanel().setHeight(70);
    EXPECT_EQ(play(), 1);
    EXPECT_EQ(ui::mainPanel().raster().width(), 100);
    EXPECT_EQ(ui::mainPanel().raster().height(), 70);
  }
}

// 32627 x 32627 is the largest panel: 4,258,084,516 bytes of raster. Loading does not allocate it; the
// first composed frame does. With the address space held to 1 GB more than the test uses, loading still
// works and composing ends in the allocation failure, never in a crash.
TEST_F(RecordingFuzzRegressions, TheLargestFrameAllocatesOnlyWhenComposedAndEndsInTheAllocationFailure) {
  ASSERT_TRUE(load(rawRecording("t|c|<no>|<no>|32627|32627|5", "1", "0|0")));
  EXPECT_EQ(ui::mainPanel().width(), 32627);
  EXPECT_EQ(ui::mainPanel().height(), 32627);
  EXPECT_FALSE(ui::mainPanel().hasRaster());
  if (test::underSanitizer())
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit leaves";

  const std::string recording = rawRecording("t|c|<no>|<no>|32627|32627|5", "1", "0|0");
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the font library has threads of its own by now
  EXPECT_EXIT(
      {
        test::limitAddressSpaceToCurrentPlus(1ULL << 30);
        platform::setFatalReporter(nullptr);  // the default report: message on stderr, status 255
        SetUp();
        platform::setFatalReporter(nullptr);
        load(recording);
        showFrame(1);
        std::exit(0);
      },
      ::testing::ExitedWithCode(255), "分配 4258084516 字节内存失败!");
}

}  // namespace
}  // namespace taliro::recording
