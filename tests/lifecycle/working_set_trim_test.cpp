// Working-set trimming: the period rule, and that a trim request really gives the mapped recording's
// pages back while the page cache keeps them.
#include "lifecycle/working_set_trim.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lifecycle/external_commands.h"
#include "recording/recording_model.h"
#include "support/page_cache.h"

namespace taliro::lifecycle {
namespace {

namespace fs = std::filesystem;

// A period under 1000 is not raised to 1000 but replaced by the default: 999 gives 3000, while
// 1000 stays. A period marked as not given is ignored whatever its value, so 5000 also becomes
// 3000.
TEST(WorkingSetTrim, PeriodBelowTheFloorOrNotGivenIsTheDefault) {
  struct Row {
    int requested;
    bool given;
    int period;
  };
  const Row rows[] = {{100, true, 3000},   {999, true, 3000},
                      {1000, true, 1000},  {1001, true, 1001},
                      {5000, true, 5000},  {5000, false, 3000},
                      {0, true, 3000},     {-1, true, 3000},
                      {1000, false, 3000}, {2147483647, true, 2147483647}};
  for (const Row& row : rows) {
    EXPECT_EQ(trimPeriod(row.requested, row.given), row.period) << row.requested << " " << row.given;
  }
}

TEST(WorkingSetTrim, NoWindowNoTimer) {
  EXPECT_EQ(startWorkingSetTrim(0, 100, true), 0);
}

// Resident kilobytes of the mapping that starts at address, from /proc/self/smaps.
long residentKilobytes(const void* address) {
  // Each mapping in smaps opens with a line "start-end ...". The dash is part of the search text
  // so that a longer address with the same leading digits does not match.
  char start[32];
  std::snprintf(start, sizeof start, "%lx-", reinterpret_cast<unsigned long>(address));
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    if (line.rfind(start, 0) == 0) {
      inside = true;
    } else if (inside && line.rfind("Rss:", 0) == 0) {
      // The first Rss line after the header belongs to this mapping. stol skips the blanks before
      // the number and stops at " kB".
      return std::stol(line.substr(4));
    }
  }
  // No mapping starts at this address, or it has no Rss line.
  return -1;
}

TEST(WorkingSetTrim, ATrimReleasesTheRecordingMapButTheCacheKeepsIt) {
  const fs::path file = fs::temp_directory_path() / ("taliro-trim-" + std::to_string(getpid()));
  std::ofstream(file, std::ios::binary) << std::string(8 << 20, 'r');
  test::writeBackToDisk(file.string());
  auto& model = recording::recordingModel();
  model.selfImageMap = platform::MappedFile::open(file.string()).value();
  const std::string_view bytes = model.selfImageMap.bytes();
  ASSERT_EQ(bytes.size(), 8u << 20);
  long sum = 0;
  for (std::size_t i = 0; i < bytes.size(); i += 4096) sum += bytes[i];
  ASSERT_GT(sum, 0);
  const long before = residentKilobytes(bytes.data());
  const std::size_t cachedBefore = test::cachedPageCount(file.string());
  ASSERT_GE(before, 4096) << "the touched pages should be resident";

  trimWorkingSet();
  const long after = residentKilobytes(bytes.data());
  const std::size_t cachedAfter = test::cachedPageCount(file.string());
  // The pages come back from the cache when touched again.
  EXPECT_EQ(bytes[bytes.size() / 2], 'r');
  model.selfImageMap = {};
  fs::remove(file);
  EXPECT_LT(after, before / 2);
  EXPECT_GE(cachedAfter, cachedBefore * 95 / 100) << "before " << cachedBefore;
  EXPECT_TRUE(externalCommand(CommandNumber::releaseMappedPages).resolved());
  EXPECT_TRUE(externalCommand(CommandNumber::releaseFreeHeap).resolved());
}

}  // namespace
}  // namespace taliro::lifecycle
