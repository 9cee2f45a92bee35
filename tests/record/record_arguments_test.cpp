/*
 * Checks how the command line of `taliro record` is turned into options, how those options limit
 * the number of frames, and how unusable arguments are refused. parseRecordArguments returns
 * either the options or an error with a message, so each test asserts which of the two it got
 * before reading it. frameLimitOf then works on the parsed options alone. Nothing is recorded and
 * no state is shared, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include "taliro/record/record_command.h"

namespace taliro::tools {
namespace {

TEST(RecordArguments, ParseTheTargetTheTimingAndTheSharedOptions) {
  // Values are given both as a separate argument and after an equals sign, as in --fps=25, and the
  // options stand in no special order.
  auto options = parseRecordArguments(
      {"-o", "out",         "--window", "0x1a00007",  "--fps=25",  "--duration", "2.5", "--frames",
       "40", "--countdown", "3",        "--title",    "T",         "--quality",  "70",  "--threads",
       "2",  "--display",   ":3",       "--lossless", "--backend", "x11"});
  ASSERT_TRUE(options) << options.error().what;
  EXPECT_EQ(options->outputPath, "out");
  EXPECT_EQ(options->target.kind, capture::TargetKind::window);
  // The window id is read as hexadecimal because of its 0x prefix.
  EXPECT_EQ(options->target.window, 0x1a00007u);
  EXPECT_EQ(options->target.display, ":3");
  EXPECT_EQ(options->backend, capture::CaptureBackend::x11);
  EXPECT_EQ(options->framesPerSecond, 25);
  EXPECT_EQ(options->durationSeconds, 2.5);
  EXPECT_EQ(options->countdownSeconds, 3.0);
  EXPECT_EQ(options->title, "T");
  EXPECT_EQ(options->quality, 70);
  EXPECT_EQ(options->threads, 2);
  EXPECT_TRUE(options->lossless);
  // --frames 40 against 2.5 s at 25 frames/s (63 frames): the fewer wins.
  EXPECT_EQ(frameLimitOf(*options), 40);

  // The region is written as width x height + left + top, while ScreenRect lists left and top
  // first: 800x600+10+20 becomes {10, 20, 800, 600}.
  auto defaults = parseRecordArguments({"-o", "out", "--region", "800x600+10+20"});
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->target.kind, capture::TargetKind::region);
  EXPECT_EQ(defaults->target.region, (capture::ScreenRect{10, 20, 800, 600}));
  EXPECT_EQ(defaults->framesPerSecond, 10);
  // With neither --frames nor --duration there is no limit at all, which is an empty optional and
  // not 0.
  EXPECT_FALSE(frameLimitOf(*defaults));
  EXPECT_FALSE(defaults->threads);
  EXPECT_FALSE(defaults->backend);  // chosen by the desktop
  EXPECT_FALSE(defaults->forgetSharing);

  auto picked = parseRecordArguments({"-o", "out", "--window", "pick", "--forget", "--backend=portal"});
  ASSERT_TRUE(picked) << picked.error().what;
  EXPECT_EQ(picked->target.kind, capture::TargetKind::window);
  EXPECT_EQ(picked->target.window, 0u);  // the portal's dialog offers the windows
  EXPECT_TRUE(picked->forgetSharing);
  EXPECT_EQ(picked->backend, capture::CaptureBackend::portal);
  // At the default rate of 10, 0.01 s is a tenth of a frame, which counts as one.
  defaults->durationSeconds = 0.01;
  EXPECT_EQ(frameLimitOf(*defaults), 1);  // a very short recording still holds one frame
}

TEST(RecordArguments, RefuseWhatCannotBeRecorded) {
  // Each message is only a part of the expected error text, so a row may name just the option.
  // Numeric rows sit right at the limits: 0 and 61 for a rate of 1 to 60, 9 for at most 8 threads.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } rows[] = {
      {{"--duration", "1"}, "no output file"},
      {{"-o", "x", "--fps", "61"}, "--fps needs a whole number from 1 to 60"},
      {{"-o", "x", "--fps", "0"}, "--fps"},
      {{"-o", "x", "--duration", "0"}, "--duration needs a number of seconds above 0"},
      {{"-o", "x", "--duration", "-1"}, "--duration"},
      {{"-o", "x", "--duration", "ten"}, "--duration"},
      {{"-o", "x", "--countdown", "nan"}, "--countdown"},
      {{"-o", "x", "--frames", "0"}, "--frames"},
      {{"-o", "x", "--region", "800x600"}, "--region needs"},
      {{"-o", "x", "--window", "zz"}, "--window needs"},
      {{"-o", "x", "--region", "8x6+0+0", "--window", "5"}, "cannot be given together"},
      {{"-o", "x", "--threads", "9"}, "--threads needs a whole number from 1 to 8"},
      {{"-o", "x", "--quality", "0"}, "--quality"},
      {{"-o", "x", "extra"}, "takes no operands"},
      {{"-o", "x", "--pointer", "1,2"}, "unknown option --pointer"},
      {{"-o", "x", "--fps"}, "--fps needs a value"},
      {{"-o", "x", "--backend", "wayland"}, "--backend needs x11 or portal"},
  };
  for (const auto& row : rows) {
    auto options = parseRecordArguments(row.arguments);
    // Fatal on purpose: reading error() from a result that holds options would not be valid.
    ASSERT_FALSE(options) << row.message;
    EXPECT_NE(options.error().what.find(row.message), std::string::npos) << options.error().what;
  }
}

}  // namespace
}  // namespace taliro::tools
