// What every command shares: option parsing, the progress line and the stop signals.
#include <gtest/gtest.h>
#include <signal.h>

#include <sstream>

#include "taliro/cli/argument_parser.h"
#include "taliro/cli/progress_line.h"
#include "taliro/cli/stop_signals.h"

namespace taliro::tools {
namespace {

// Only --output has a short form, and --demo is the one option that takes no value.
constexpr OptionSpec specs[] = {{"--output", "-o"}, {"--fps"}, {"--demo", {}, false}};

// The short -o is reported under its long name, and options keep their order. A lone "-" is an
// operand, and after "--" even "--fps" is one, so only three options are counted.
TEST(ArgumentParser, TakesValuesBothWaysAndOperandsAnywhere) {
  auto parsed = parseArguments({"a", "-o", "out", "--fps=25", "--demo", "-", "--", "--fps", "b"}, specs);
  ASSERT_TRUE(parsed) << parsed.error().what;
  ASSERT_EQ(parsed->options.size(), 3u);
  EXPECT_EQ(parsed->options[0].name, "--output");
  EXPECT_EQ(parsed->options[0].value, "out");
  EXPECT_EQ(parsed->options[1].name, "--fps");
  EXPECT_EQ(parsed->options[1].value, "25");
  EXPECT_EQ(parsed->options[2].name, "--demo");
  EXPECT_EQ(parsed->operands, (std::vector<std::string>{"a", "-", "--fps", "b"}));

  // The last row checks that a refused option is named without the text behind its '=', which
  // might be a password.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } bad[] = {{{"--fsp", "1"}, "unknown option --fsp"},
             {{"--fps"}, "--fps needs a value"},
             {{"--demo=yes"}, "--demo takes no value"},
             {{"--password=secret"}, "unknown option --password"}};
  for (const auto& row : bad) {
    auto refused = parseArguments(row.arguments, specs);
    ASSERT_FALSE(refused) << row.message;
    EXPECT_EQ(refused.error().what, row.message);
  }
  EXPECT_TRUE(asksForHelp({"-o", "x", "--help"}));
  EXPECT_FALSE(asksForHelp({"--", "--help"}));
}

// Both ends of the range are tested from outside, 0 and 61 for 1 to 60. The whole text must be the
// number, so a leading space or a trailing letter is refused; a duration must also be finite and
// above zero.
TEST(ArgumentParser, ReadsNumbersInTheirRanges) {
  EXPECT_EQ(*wholeNumber("--fps", "60", 1, 60), 60);
  for (const char* text : {"", "61", "0", "1.5", "1x", " 1"})
    EXPECT_FALSE(wholeNumber("--fps", text, 1, 60)) << text;
  EXPECT_EQ(*seconds("--duration", "2.5", 100), 2.5);
  for (const char* text : {"", "0", "-1", "101", "inf", "nan", "1s"}) {
    EXPECT_FALSE(seconds("--duration", text, 100)) << text;
  }
}

TEST(ProgressLine, SaysHowFarTheWorkIs) {
  EXPECT_EQ(progressText(
                {.elapsed = std::chrono::seconds(12), .frames = 120, .totalFrames = 300, .bytes = 4300000}),
            "0:12  120/300 frames  4.1 MB  10.0 frames/s  0:18 left");
  EXPECT_EQ(
      progressText({.elapsed = std::chrono::seconds(3725), .frames = 37250, .bytes = 900, .lateTicks = 250}),
      "1:02:05  37250 frames  900 bytes  9.9 frames/s  250 late");
  EXPECT_EQ(progressText({.elapsed = std::chrono::seconds(12),
                          .frames = 120,
                          .totalFrames = 300,
                          .bytes = 4300000,
                          .lateTicks = 0,
                          .paused = true}),
            "0:12  120/300 frames  4.1 MB  paused");
  EXPECT_EQ(byteCountText(1536), "1.5 KB");
  EXPECT_EQ(byteCountText(std::uint64_t{3} << 30), "3.0 GB");
}

// The inner blocks matter: the line is wiped when the ProgressLine is destroyed, so the text is
// compared after that. The expected text is one drawn line, then a carriage return and the
// erase-to-end-of-line sequence.
TEST(ProgressLine, IsDrawnOnATerminalOnlyAndClearedAtTheEnd) {
  std::ostringstream file;
  {
    ProgressLine line(file, false);
    line.show({.frames = 1});
  }
  EXPECT_TRUE(file.str().empty());
  std::ostringstream terminal;
  {
    ProgressLine line(terminal, true);
    line.show({.frames = 1});
    line.show({.frames = 2});  // too soon after the first: not drawn
  }
  EXPECT_EQ(terminal.str(), "\r0:00  1 frames  0 bytes\x1b[K\r\x1b[K");
}

// The first wait must run its full 20 ms and report nothing. The second has a signal waiting and
// returns it, and pending() still reports it afterwards, so waiting does not use it up.
TEST(StopSignals, HoldSigintAndSigtermUntilAskedFor) {
  StopSignals stops;
  EXPECT_FALSE(stops.pending());
  const auto before = std::chrono::steady_clock::now();
  EXPECT_FALSE(stops.waitUntil(before + std::chrono::milliseconds(20)));
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(20));
  ::kill(::getpid(), SIGTERM);  // blocked: it waits instead of ending the test
  EXPECT_EQ(stops.waitUntil(std::chrono::steady_clock::now() + std::chrono::seconds(10)), SIGTERM);
  EXPECT_EQ(stops.pending(), SIGTERM);
}

}  // namespace
}  // namespace taliro::tools
