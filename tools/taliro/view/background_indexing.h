#pragma once
// Builds the seek index on a thread of its own and hands over what it knows so far every so often and
// once it is whole, so that the viewer seeks through the frames indexed while the rest is read. The thread
// that shows frames never waits for the index: each hand-over is a copy of its own.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "taliro/seek/seek_index.h"

namespace taliro::tools::view {

// How often an index being built is handed over: often enough for the progress to move and for seeks
// to reach far soon, seldom enough that copying it is a small part of the building.
inline constexpr std::chrono::milliseconds indexHandOverInterval{200};

class BackgroundIndexing {
 public:
  // Called on the indexing thread with each index handed over, the last one whole.
  using HandOver = std::function<void(std::unique_ptr<seek::SeekIndex>)>;

  // entries must outlive this; workers: threads that read frames beside the indexing one.
  BackgroundIndexing(const core::FrameEntries& entries, const seek::CompositionBasis& basis, unsigned workers,
                     HandOver handOver);
  // Stops the building where it is and waits for the thread.
  ~BackgroundIndexing();
  BackgroundIndexing(const BackgroundIndexing&) = delete;
  BackgroundIndexing& operator=(const BackgroundIndexing&) = delete;

 private:
  std::atomic<bool> cancelled_{false};
  std::thread thread_;
};

}  // namespace taliro::tools::view
