// Entry lists larger than the address space a process is given, found with Linux's resource limits.
#include <gtest/gtest.h>

#include <string>

#include "core/parsed_recording.h"
#include "support/address_space_limit.h"
#include "support/sanitizers.h"

namespace taliro::core {
namespace {

// A section of nothing but separators yields an entry every four bytes; when the machine cannot hold the
// list, that is a failure with the size it wanted, not an abort. Cut in one pass with the sections, the
// failure still comes from reading the frame entries, after the sections and the header.
TEST(ParsedRecording, AnEntryListTooLargeForTheMachineIsAFailure) {
  if (test::underSanitizer())
    GTEST_SKIP() << "the sanitizers reserve more address space than the limit leaves";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // 64 MB of separators want 16 M entries of 16 bytes: 256 MB, with only 96 MB of room left.
        const std::string separators(std::size_t{64} << 20, 'B');
        const std::string recording = separators + "<lei>t|<no>|<no>|<no>|8|6|1<lei>1<lei>2|3";
        test::limitAddressSpaceToCurrentPlus(std::size_t{96} << 20);
        const auto reported = [](const Checked<FrameEntries>& entries) {
          return !entries && entries.error().kind == Failure::Kind::outOfMemory &&
                 entries.error().entry == Entry::framePictures && entries.error().requestedBytes == 268435472;
        };
        if (!reported(readFrameEntries({.pictures = separators}))) std::exit(1);
        auto cut = cutRecording(recording);
        if (!cut || cut->sections.pointers != "2|3") std::exit(2);
        std::exit(reported(readFrameEntries(std::move(*cut))) ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace taliro::core
