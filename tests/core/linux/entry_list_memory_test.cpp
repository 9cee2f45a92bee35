// Entry lists larger than the address space a process is given, found with Linux's resource limits.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "core/parsed_recording.h"
#include "support/sanitizers.h"

namespace taliro::core {
namespace {

// A section of nothing but separators yields an entry every four bytes; when the machine cannot hold the
// list, that is a failure with the size it wanted, not an abort.
TEST(ParsedRecording, AnEntryListTooLargeForTheMachineIsAFailure) {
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
        auto entries = readFrameEntries({.pictures = separators});
        const bool reported = !entries && entries.error().kind == Failure::Kind::outOfMemory &&
                              entries.error().requestedBytes == 268435472;
        std::exit(reported ? 3 : 1);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace taliro::core
