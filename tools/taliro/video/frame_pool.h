#pragma once
// Pictures lent to the encoder whose memory comes back to us. A frame's pixels are one block of ours;
// when the last reference to it goes (the encoder's, on whichever thread lets it go), the block returns
// to the pool under our own lock, and take() gives it out again only from there. So a block is written
// again only after every reader of the frame before has finished, in an order that each thread, and the
// thread sanitizer, can see: no reference count of the library is relied upon.
extern "C" {
#include <libavutil/pixfmt.h>
}

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/result.h"
#include "taliro/video/av_util.h"

namespace taliro::tools::video {

class FramePool {
 public:
  FramePool(int width, int height, AVPixelFormat format);
  // Every frame taken must have been let go of by then: the pool outlives the encoder it lends to.
  ~FramePool();
  FramePool(const FramePool&) = delete;
  FramePool& operator=(const FramePool&) = delete;

  // A frame of the pool's shape and any pixels, the caller's to fill: a block that came back, or a new
  // one when all are still lent.
  Result<FramePtr> take();

 private:
  static void giveBack(void* pool, std::uint8_t* block);
  Error outOfMemory() const;

  int width_;
  int height_;
  AVPixelFormat format_;
  std::mutex mutex_;
  std::vector<std::uint8_t*> free_;  // blocks back from the encoder
};

}  // namespace taliro::tools::video
