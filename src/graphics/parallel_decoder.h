#pragma once
// Decodes the tile pictures of a frame on a few worker threads and the calling thread together, so that
// the result is exactly that of decoding and drawing them one after the other in their order.
//
// A frame is spread over the workers only when its estimated decoding cost (from the pictures' sizes and
// bytes) pays for waking them, and only over as many as it pays for. The calling thread takes pictures
// like any worker and waits only for those still being decoded at the end; when that wait shows the
// workers do not get a processor in time (a busy machine), later frames use fewer of them, down to none,
// and more again as they keep up. Each thread decodes JPEG tiles into a buffer of its own that it keeps
// from tile to tile; a picture of another format is made and freed by the thread that draws it.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "graphics/picture.h"
#include "platform/result.h"

namespace taliro::graphics {

// A tile picture's data, where its top-left corner goes, and the area it is expected to cover there (its
// tile of the grid): a picture larger than that is still drawn, but in order after the others.
struct PlacedPicture {
  std::string_view data;
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
};

class ParallelDecoder {
 public:
  using UseDecoded = std::function<void(std::size_t index, const Result<Picture>& picture)>;
  using Drawn = std::function<void(std::size_t index, const PictureShape& shape)>;
  class Batch;

  // workers 0 decodes everything on the calling thread.
  explicit ParallelDecoder(unsigned workers);
  ~ParallelDecoder();
  ParallelDecoder(const ParallelDecoder&) = delete;
  ParallelDecoder& operator=(const ParallelDecoder&) = delete;

  // Draws every picture on target at its own size at its place, as decoding and drawing them one after
  // the other would (a picture that does not decode draws nothing, a later one covers an earlier one);
  // then tells drawn, on the calling thread and in order, of each picture drawn. Pictures whose areas lie
  // inside the target and overlap no other's are decoded and drawn on any thread, each copied in once it
  // has decoded whole; from the first picture that is not such one (or that turns out larger than its
  // area) on, they are drawn in order on the calling thread.
  void drawInOrder(Picture& target, std::span<const PlacedPicture> pictures, const Drawn& drawn);

  // Hands the decoded form of every picture to use, in index order, on the calling thread. Only a bounded
  // number of decoded pictures is held at once.
  void decodeInOrder(std::span<const std::string_view> pictures, const UseDecoded& use);

  unsigned workerCount() const { return static_cast<unsigned>(workers_.size()); }

  // The decoder the panel shares, with defaultWorkerCount workers: a few where the machine has the cores.
  static ParallelDecoder& shared();
  static unsigned defaultWorkerCount();
  // Replaces the shared decoder by one with this many workers (benchmarks compare 0 and 4).
  static void setSharedWorkers(unsigned workers);

 private:
  // How many workers a batch of this estimated cost (nanoseconds) gets now.
  unsigned helpersFor(double cost);
  // Every item of batch done once, by the calling thread and helpers workers; returns when all are done.
  void run(Batch& batch, unsigned helpers);
  void waitForStragglers(Batch& batch);
  void workLoop();

  Picture callerBuffer_;  // the calling thread's decoding buffer; each worker has its own
  std::mutex mutex_;
  std::condition_variable wake_;      // workers wait here for a batch
  std::condition_variable progress_;  // the caller waits here for the last pictures of a batch
  Batch* current_ = nullptr;
  unsigned wakeups_ = 0;
  unsigned busyWorkers_ = 0;  // workers inside the current batch
  bool stopping_ = false;
  unsigned allowedHelpers_;  // lowered when workers come late, raised while they keep up
  unsigned tryInterval_;     // batches between tries while none is allowed
  unsigned batchesSinceTry_ = 0;
  std::vector<std::thread> workers_;
  static std::unique_ptr<ParallelDecoder> shared_;
};

}  // namespace taliro::graphics
