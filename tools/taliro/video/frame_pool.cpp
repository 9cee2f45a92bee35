/*
 * Recycles pixel blocks of one size through the free callback of AVBufferRef. take() reuses a
 * block from free_ or allocates one, wraps it in a buffer whose release calls giveBack(), and
 * attaches that to a new frame. The mutex guards free_, which take() shares with releases on other
 * threads.
 */
#include "taliro/video/frame_pool.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
}

namespace taliro::tools::video {
namespace {

// Rows aligned as av_frame_get_buffer aligns them, for the codecs' vector code.
constexpr int rowAlignment = 64;

}  // namespace

FramePool::FramePool(int width, int height, AVPixelFormat format)
    : width_(width), height_(height), format_(format) {}

FramePool::~FramePool() {
  for (std::uint8_t* block : free_) av_free(block);
}

void FramePool::giveBack(void* pool, std::uint8_t* block) {
  auto* self = static_cast<FramePool*>(pool);
  const std::lock_guard lock(self->mutex_);
  self->free_.push_back(block);
}

Error FramePool::outOfMemory() const {
  return makeError("cannot allocate a " + std::to_string(width_) + "x" + std::to_string(height_) +
                   " video frame (out of memory)");
}

Result<FramePtr> FramePool::take() {
  const int size = av_image_get_buffer_size(format_, width_, height_, rowAlignment);
  if (size < 0) return avError("cannot allocate a video frame", size);
  std::uint8_t* block = nullptr;
  {
    // Held only for this lookup: giveBack() locks the same non-recursive mutex, and the error
    // paths below reach it.
    const std::lock_guard lock(mutex_);
    if (!free_.empty()) {
      block = free_.back();
      free_.pop_back();
    }
  }
  if (!block) block = static_cast<std::uint8_t*>(av_malloc(static_cast<std::size_t>(size)));
  if (!block) return outOfMemory();
  AVBufferRef* buffer = av_buffer_create(block, static_cast<std::size_t>(size), &FramePool::giveBack, this, 0);
  if (!buffer) {
    // No buffer owns the block yet, so it is returned by hand.
    giveBack(this, block);
    return outOfMemory();
  }
  FramePtr frame(av_frame_alloc());
  if (!frame) {
    // Dropping the sole reference runs giveBack(), so the block is not returned a second time
    // here.
    av_buffer_unref(&buffer);
    return outOfMemory();
  }
  // From here the frame owns the reference, and freeing the frame releases it.
  frame->buf[0] = buffer;
  frame->width = width_;
  frame->height = height_;
  frame->format = format_;
  av_image_fill_arrays(frame->data, frame->linesize, block, format_, width_, height_, rowAlignment);
  return frame;
}

}  // namespace taliro::tools::video
