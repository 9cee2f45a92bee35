#include "taliro/commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "support/command_run.h"
#include "taliro/pack/pack_command.h"

namespace taliro::tools {
namespace {

using test::CommandRun;
using test::runInProcess;

TEST(CommandLine, ParsesPackOptions) {
  // Mixes the separate and the '=' form of values. The pointer value is split at its comma and may
  // be negative. The "--demo" behind "--" is an input file name, so the demo flag must stay off.
  auto options = parsePackArguments({"--fps",      "25",       "--title=T", "--caption",  "C",
                                     "--password", "P",        "--address", "https://a/", "--quality",
                                     "70",         "--player", "pl",        "--pointer",  "3,-4",
                                     "-o",         "out",      "a.png",     "--",         "--demo"});
  ASSERT_TRUE(options) << options.error().what;
  EXPECT_EQ(options->framesPerSecond, 25);
  EXPECT_EQ(options->title, "T");
  EXPECT_EQ(options->caption, "C");
  EXPECT_EQ(options->password, "P");
  EXPECT_EQ(options->address, "https://a/");
  EXPECT_EQ(options->quality, 70);
  EXPECT_FALSE(options->lossless);
  EXPECT_EQ(options->playerPath, "pl");
  ASSERT_TRUE(options->pointer);
  EXPECT_EQ(options->pointer->x, 3);
  EXPECT_EQ(options->pointer->y, -4);
  EXPECT_EQ(options->outputPath, "out");
  EXPECT_EQ(options->inputs, (std::vector<std::string>{"a.png", "--demo"}));
  EXPECT_FALSE(options->demo);

  // Options that were not given stay unset instead of holding a default, so later code can tell
  // the two apart.
  auto defaults = parsePackArguments({"--demo", "-o", "x"});
  ASSERT_TRUE(defaults);
  EXPECT_TRUE(defaults->demo);
  EXPECT_FALSE(defaults->title);
  EXPECT_FALSE(defaults->password);
  EXPECT_FALSE(defaults->framesPerSecond);
}

TEST(CommandLine, RefusesMalformedArguments) {
  // Covers a missing value, text that is no number or only starts as one, an empty value, half a
  // point, an unknown option, a value for a flag and an unreadable password file.
  const std::vector<std::string> rows[] = {
      {"--fps"},         {"--fps", "ten"},   {"--fps", "10x"},
      {"--quality", ""}, {"--pointer", "3"}, {"--pointer", "a,b"},
      {"--bogus"},       {"--demo=yes"},     {"--password-file", "/nonexistent"},
  };
  for (const auto& row : rows) EXPECT_FALSE(parsePackArguments(row)) << row[0];
}

TEST(CommandLine, ReadsThePasswordFromAFile) {
  // The process id in the name keeps test processes that run at the same time from sharing the
  // file.
  const auto path =
      std::filesystem::temp_directory_path() / ("taliro-password-" + std::to_string(::getpid()));
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // parser reads it. Only the first line counts, without its carriage return.
  std::ofstream(path) << "s3cret\r\nsecond line\n";
  auto options = parsePackArguments({"--password-file", path.string()});
  std::filesystem::remove(path);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->password, "s3cret");
}

TEST(CommandLine, HelpAndStatus) {
  const CommandRun help = runInProcess({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("pack"), std::string::npos);
  const CommandRun packHelpRun = runInProcess({"pack", "--demo", "--help"});
  EXPECT_EQ(packHelpRun.status, 0);
  EXPECT_NE(packHelpRun.out.find("--password"), std::string::npos);
  EXPECT_NE(runInProcess({}).status, 0);
  EXPECT_NE(runInProcess({"unpack"}).status, 0);
  const CommandRun bad =
      runInProcess({"pack", "--fps", "0", "--demo", "-o", "/nonexistent/out", "--player", "/proc/self/exe"});
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.err.find("--fps"), std::string::npos);
  EXPECT_TRUE(bad.out.empty());
}

TEST(CommandLine, VersionIsOneLineFromTheProjectsVersion) {
  const CommandRun version = runInProcess({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "taliro " TALIRO_VERSION "\n");
  EXPECT_EQ(version.err, "");
  const CommandRun extra = runInProcess({"--version", "pack"});
  EXPECT_EQ(extra.status, 2);
  EXPECT_EQ(extra.err, "taliro: --version takes nothing after it; try taliro --help\n");
}

TEST(CommandLine, NeverEchoesThePassword) {
  const std::vector<std::string> rows[] = {
      {"pack", "--demo", "--password", "hunter2|x", "-o", "/nonexistent/out", "--player", "/proc/self/exe"},
      {"pack", "--demo", "--password=hunter2", "-o", "/nonexistent/out", "--player", "/proc/self/exe"},
      {"pack", "--demo", "--pasword=hunter2", "-o", "/nonexistent/out"},
  };
  for (const auto& row : rows) {
    const CommandRun result = runInProcess(row);
    EXPECT_NE(result.status, 0);
    EXPECT_FALSE(result.err.empty());
    EXPECT_EQ(result.err.find("hunter2"), std::string::npos) << result.err;
    EXPECT_EQ(result.out.find("hunter2"), std::string::npos) << result.out;
  }
}

}  // namespace
}  // namespace taliro::tools
