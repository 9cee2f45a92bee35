// A rate the player's clock cannot keep is named with how fast it plays and the nearest rates that play
// exactly; pack says so and still writes the recording.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/command_run.h"
#include "support/file_bytes.h"
#include "support/recording_files.h"
#include "taliro/cli/playback_rate_notice.h"

namespace taliro::tools {
namespace {

// The exact rates are those that divide 1000, as a tick lasts a whole number of milliseconds. For
// 60, 1000 / 60 is cut to 16 ms, which gives 62.5 frames/s, 4.2 % more than 60.
TEST(PlaybackRateNotice, NamesTheSpeedAndTheNearestExactRates) {
  const struct {
    // highest caps the rates a notice may suggest: the exact neighbours of 60 are 50 and 100, and
    // 100 is left out when highest is 60.
    int rate, highest;
    const char* says;  // nullptr: the rate plays exactly
  } rows[] = {
      {60, 60,
       "--fps 60: the player's clock ticks every 16 ms, so it plays 4.2 % fast; 50 frames/s plays exactly"},
      {60, 1000,
       "--fps 60: the player's clock ticks every 16 ms, so it plays 4.2 % fast; 50 or 100 frames/s play "
       "exactly"},
      {30, 60,
       "--fps 30: the player's clock ticks every 33 ms, so it plays 1.0 % fast; 25 or 40 frames/s play "
       "exactly"},
      {3, 60,
       "--fps 3: the player's clock ticks every 333 ms, so it plays 0.1 % fast; 2 or 4 frames/s play "
       "exactly"},
      {999, 1000,
       "--fps 999: the player's clock ticks every 1 ms, so it plays 0.1 % fast; 500 or 1000 frames/s play "
       "exactly"},
      {1, 60, nullptr},
      {10, 60, nullptr},
      {40, 60, nullptr},
      {50, 60, nullptr},
      {1000, 1000, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rate);
    const std::optional<std::string> notice = inexactRateNotice(row.rate, row.highest);
    if (row.says == nullptr) {
      // Null needs its own branch, because comparing a string with a null char pointer is
      // undefined.
      EXPECT_EQ(notice, std::nullopt);
    } else {
      EXPECT_EQ(notice, row.says);
    }
  }
}

TEST(PlaybackRateNotice, PackSaysItAndWritesTheRecording) {
  const std::string folder = test::makeTemporaryFolder();
  const std::string player = folder + "/taliro-player";
  test::writeWholeFile(player, test::bareTestPlayer());
  for (const char* rate : {"60", "50"}) {
    SCOPED_TRACE(rate);
    // Each rate has its own output, so the existence check below cannot be met by the other run's
    // file.
    const std::string out = folder + "/at" + rate;
    const test::CommandRun run =
        test::runInProcess({"pack", "--demo", "--fps", rate, "--player", player, "-o", out});
    EXPECT_EQ(run.status, 0) << run.err;
    // pack allows rates up to 1000 here, so the line for 60 names both 50 and 100. The rate is
    // compared as a std::string because == on two char pointers compares addresses.
    EXPECT_EQ(run.err,
              rate == std::string("60") ? "taliro pack: " + *inexactRateNotice(60, 1000) + "\n" : "");
    EXPECT_TRUE(std::filesystem::exists(out));
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace taliro::tools
