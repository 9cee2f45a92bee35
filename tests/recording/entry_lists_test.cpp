// Entry lists of data that is nothing but separators: one entry every four bytes. When the machine cannot
// hold the list, the allocation failure is reported instead of the process aborting.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/fatal.h"
#include "recording/container_format.h"
#include "recording/entry_lists.h"
#include "support/sanitizers.h"

namespace taliro::recording {
namespace {

TEST(EntryLists, SeparatorsOnlyGiveEmptyEntries) {
  const Pieces pieces = splitIntoPieces("BBBBBBBBBBBB", frameSeparator);
  EXPECT_EQ(pieces.count(), 3);
  EXPECT_EQ(pieces.at(3), "");
}

TEST(EntryLists, AListTooLargeForTheMachineIsTheAllocationFailure) {
  if (test::underSanitizer())
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit leaves";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // 64 MB of separators want 16 M entries of 16 bytes: 256 MB, with only 96 MB of room left.
        const std::string separators(std::size_t{64} << 20, 'B');
        std::ifstream status("/proc/self/statm");
        unsigned long long pages = 0;
        status >> pages;
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur =
            pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) + (std::size_t{96} << 20);
        setrlimit(RLIMIT_AS, &limit);
        platform::setFatalReporter(nullptr);  // the default report: message on stderr, status 255
        (void)splitIntoPieces(separators, frameSeparator);
        std::exit(0);
      },
      ::testing::ExitedWithCode(255), "分配 268435472 字节内存失败!");
}

}  // namespace
}  // namespace taliro::recording
