/*
 * Checks that a worker pool runs each loop index exactly once, keeps to the calling thread when it
 * has one thread, and serves a loop while started jobs are pending.
 */
#include "taliro/encoding/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace taliro::tools {
namespace {

TEST(WorkerPool, ForEachRunsEveryIndexOnceOnAllItsThreads) {
  for (int threads : {1, 2, 4}) {
    WorkerPool pool(threads);
    EXPECT_EQ(pool.threads(), threads);
    for (std::size_t count : {0u, 1u, 3u, 100u}) {
      std::vector<std::atomic<int>> runs(count);
      pool.forEach(count, [&](std::size_t i) { ++runs[i]; });
      for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i], 1) << threads << " threads, index " << i;
    }
  }
}

TEST(WorkerPool, APoolOfOneRunsEverythingOnTheCaller) {
  WorkerPool pool(1);
  const std::thread::id caller = std::this_thread::get_id();
  // The set needs no lock because a pool of one runs the loop body on the caller; with more
  // threads the inserts would race.
  std::set<std::thread::id> seen;
  pool.forEach(10, [&](std::size_t) { seen.insert(std::this_thread::get_id()); });
  auto started = pool.start([] { return std::this_thread::get_id(); });
  EXPECT_EQ(pool.await(started), caller);
  EXPECT_EQ(seen, std::set<std::thread::id>{caller});
}

TEST(WorkerPool, StartedJobsGiveTheirResultsWhileForEachGoesFirst) {
  WorkerPool pool(3);
  std::vector<std::future<int>> started;
  for (int i = 0; i < 20; ++i) started.push_back(pool.start([i] { return i * i; }));
  std::atomic<int> sum = 0;
  // The body runs on several threads at once, so the sum is atomic: 0 + 1 + ... + 49 = 1225.
  pool.forEach(50, [&](std::size_t i) { sum += static_cast<int>(i); });
  EXPECT_EQ(sum, 49 * 50 / 2);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(pool.await(started[static_cast<std::size_t>(i)]), i * i);
}

}  // namespace
}  // namespace taliro::tools
