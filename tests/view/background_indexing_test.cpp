// The index built beside the viewer: handed over on its own thread as it grows, the last one whole, and
// stopped where it is when the viewer goes first.
#include "taliro/view/background_indexing.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "seek/tileless_recording.h"

namespace taliro::tools::view {
namespace {

// The members are initialised in declaration order, and parsed is made from bytes, so bytes has to
// stay declared first.
struct Tileless {
  explicit Tileless(std::int32_t frameCount)
      : bytes(seek::test::tilelessRecording(frameCount)), parsed(core::parseRecording(bytes).value()) {}

  seek::CompositionBasis basis() const { return seek::test::tilelessBasis(parsed.frames.frameCount()); }

  std::string bytes;
  core::ParsedRecording parsed;
};

TEST(BackgroundIndexing, HandsOverGrowingIndexesOnItsOwnThreadTheLastOneWhole) {
  const Tileless recording(3000);
  // What the callback captures by reference is declared before indexing and so destroyed after it,
  // which keeps a late handover from touching dead objects.
  std::mutex mutex;
  std::condition_variable handed;
  std::vector<std::int32_t> known;
  bool otherThread = true;
  const std::thread::id caller = std::this_thread::get_id();
  BackgroundIndexing indexing(recording.parsed.frames, recording.basis(), 1,
                              [&](std::unique_ptr<seek::SeekIndex> index) {
                                const std::lock_guard lock(mutex);
                                known.push_back(index->frameCount());
                                otherThread = otherThread && std::this_thread::get_id() != caller;
                                handed.notify_all();
                              });
  // Declared after indexing, the lock is released first at the end of the test, so a handover
  // still waiting for the mutex can finish.
  std::unique_lock lock(mutex);
  // The predicate is checked under the mutex before waiting, so a last index handed over earlier
  // is not missed.
  ASSERT_TRUE(handed.wait_for(lock, std::chrono::seconds(60),
                              [&] { return !known.empty() && known.back() == 3000; }));
  EXPECT_TRUE(std::is_sorted(known.begin(), known.end()));
  EXPECT_TRUE(otherThread);
}

TEST(BackgroundIndexing, GoingFirstStopsTheBuildingWithoutWaitingForIt) {
  const Tileless recording(200000);
  // Atomic because the callback adds to it from the building thread. An index short of 200000
  // frames adds 0.
  std::atomic<int> whole{0};
  {
    // The block ends at once, so indexing is destroyed while its thread is still early in the
    // frames.
    BackgroundIndexing indexing(
        recording.parsed.frames, recording.basis(), 1,
        [&](std::unique_ptr<seek::SeekIndex> index) { whole += index->frameCount() == 200000; });
  }
  EXPECT_EQ(whole, 0) << "stopped after a batch, long before the last frame";
}

}  // namespace
}  // namespace taliro::tools::view
