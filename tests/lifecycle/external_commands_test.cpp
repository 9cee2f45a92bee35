// The late-bound command table: resolved once at the first call, the fatal report when an export is
// missing, with the library named when one was declared.
#include "lifecycle/external_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace taliro::lifecycle {
namespace {

// Covers both ways of declaring a command: with its library named, and with just the export to
// search for. Constructing one binds nothing; the first use does, and release() takes it back to
// unresolved.
TEST(ExternalCommands, ResolvesAtTheFirstCallAndKeepsTheEntry) {
  ExternalCommand declared({"libc.so.6", "getpid"});
  ExternalCommand searched({"", "getpid"});
  EXPECT_FALSE(declared.resolved());
  using GetPid = pid_t();
  EXPECT_EQ(declared.as<GetPid>()(), getpid());
  EXPECT_EQ(searched.as<GetPid>()(), getpid());
  // The second call must return the very same address as the first.
  void* first = declared.entryPoint();
  EXPECT_EQ(declared.entryPoint(), first);
  declared.release();
  EXPECT_FALSE(declared.resolved());
  searched.release();
}

// These commands live in a table shared by the whole process, so the test ends by releasing them
// and leaves nothing bound for later tests.
TEST(ExternalCommands, ThePlayersCommandsResolveAndRun) {
  EXPECT_EQ(callReleaseMappedPages(nullptr, 0), 0);
  callReleaseFreeHeap();
  EXPECT_TRUE(externalCommand(CommandNumber::releaseMappedPages).resolved());
  EXPECT_TRUE(externalCommand(CommandNumber::releaseFreeHeap).resolved());
  releaseExternalCommands();
  EXPECT_FALSE(externalCommand(CommandNumber::releaseMappedPages).resolved());
}

using ExternalCommandsDeathTest = ::testing::Test;

// The fatal report ends the process, so the call runs in a child whose exit status and error
// output are checked. The dots are escaped because the expected text is a regular expression.
TEST_F(ExternalCommandsDeathTest, AMissingExportIsFatalAndNamesTheLibrary) {
  EXPECT_EXIT(ExternalCommand({"libc.so.6", "taliroNoSuchExport"}).entryPoint(),
              ::testing::ExitedWithCode(255),
              "fatal failure 0: 无法找到指定DLL库文件“libc\\.so\\.6”中的输出命令“taliroNoSuchExport”");
}

// A library that can't be loaded is reported as a missing export, so the message alone does not
// tell the two cases apart.
TEST_F(ExternalCommandsDeathTest, AMissingLibraryGivesTheSameMessage) {
  EXPECT_EXIT(ExternalCommand({"libtaliro-absent.so.9", "madvise"}).entryPoint(),
              ::testing::ExitedWithCode(255),
              "fatal failure 0: 无法找到指定DLL库文件“libtaliro-absent\\.so\\.9”中的输出命令“madvise”");
}

TEST_F(ExternalCommandsDeathTest, AnExportFoundInNoStandardLibraryIsFatal) {
  EXPECT_EXIT(ExternalCommand({"", "taliroNoSuchExport"}).entryPoint(), ::testing::ExitedWithCode(255),
              "fatal failure 0: 无法找到指定DLL库文件中的输出命令“taliroNoSuchExport”");
}

}  // namespace
}  // namespace taliro::lifecycle
