#pragma once
// Decodes the tile pictures of a frame on a few worker threads and the calling thread together, so that
// the result is exactly that of decoding and drawing them one after the other in their order.
//
// A frame is spread over the workers only when its estimated decoding cost (from the pictures' sizes and
// bytes) pays for waking them, and only over as many as it pays for. The calling thread takes pictures
// like any worker and never waits long for one: a picture a worker has not finished in good time (on a
// busy machine it may not get a processor) the caller decodes as well, whichever is first draws it, and
// later frames use no workers until a try shows they keep up again (HelperAllowance). Each thread decodes
// JPEG tiles into a buffer of its own that it keeps from tile to tile; a picture of another format is made
// and freed by the thread that draws it.
#include <atomic>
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

#include "graphics/helper_allowance.h"
#include "graphics/picture.h"
#include "graphics/picture_window.h"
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

// A picture's data and the window of it to decode.
struct PictureRequest {
  std::string_view data;
  PictureWindow window;
};

class ParallelDecoder {
 public:
  using UseDecoded = std::function<void(std::size_t index, const Result<ClippedPicture>& picture)>;
  using Drawn = std::function<void(std::size_t index, const PictureShape& shape)>;
  class Batch;
  struct Buffers;

  // workers 0 decodes everything on the calling thread.
  explicit ParallelDecoder(unsigned workers);
  ~ParallelDecoder();
  ParallelDecoder(const ParallelDecoder&) = delete;
  ParallelDecoder& operator=(const ParallelDecoder&) = delete;

  // Draws every picture on target at its own size at its place, as decoding and drawing them one after
  // the other would (a picture that does not decode draws nothing, a later one covers an earlier one);
  // then tells drawn, on the calling thread and in order, of each picture drawn and its whole shape. Only
  // the part of a picture that lands on the target is decoded. Pictures whose areas lie
  // inside the target and overlap no other's are decoded and drawn on any thread, each copied in once it
  // has decoded whole; from the first picture that is not such one (or that turns out larger than its
  // area) on, they are drawn in order on the calling thread.
  void drawInOrder(Picture& target, std::span<const PlacedPicture> pictures, const Drawn& drawn);

  // Hands the decoded form of every picture's window to use, in index order, on the calling thread. Only
  // a bounded number of decoded pictures is held at once.
  void decodeInOrder(std::span<const PictureRequest> pictures, const UseDecoded& use);

  unsigned workerCount() const { return static_cast<unsigned>(workers_.size()); }

  // The decoder the panel shares, with defaultWorkerCount workers: a few where the machine has the cores.
  // Made on first use, by whichever thread asks first; it serves one calling thread at a time.
  static ParallelDecoder& shared();
  static unsigned defaultWorkerCount();
  // Replaces the shared decoder by one with this many workers (benchmarks compare 0 and 4).
  static void setSharedWorkers(unsigned workers);
  // Puts decoder in the shared one's place and gives back the one that was there (a benchmark switches
  // between two decoders frame by frame).
  static std::unique_ptr<ParallelDecoder> exchangeShared(std::unique_ptr<ParallelDecoder> decoder);

 private:
  // How many workers a batch gets now, and its estimated cost (nanoseconds) where it is worth any.
  struct Spread {
    unsigned helpers = 0;
    double cost = 0;  // none: not worth workers
  };
  Spread spreadFor(double cost, std::size_t bytes);
  // Every item of batch done once, by the calling thread and the spread's helpers; returns when all are
  // done, and tells the allowance how a batch worth workers went.
  void run(const std::shared_ptr<Batch>& batch, const Spread& spread);
  // Waits for the pictures still with workers, decoding late ones as well; true when the workers came
  // late.
  bool finishOnCaller(Batch& batch);
  void workLoop();

  std::unique_ptr<Buffers> callerBuffers_;  // each worker has its own
  std::mutex mutex_;
  std::condition_variable wake_;  // workers wait here for a batch
  std::shared_ptr<Batch> current_;
  unsigned wakeups_ = 0;
  bool stopping_ = false;
  HelperAllowance allowance_;
  std::vector<std::thread> workers_;
  static std::unique_ptr<ParallelDecoder> shared_;
  static std::mutex sharedMutex_;  // guards shared_
};

}  // namespace taliro::graphics
