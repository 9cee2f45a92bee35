/*
 * Runs a bounded queue between callers and one worker thread. Callers add frames, the worker takes
 * them in order and encodes outside the lock, and one condition variable signals both room and
 * work. The mutex guards the queue, the flags and the failure; last_ is the worker's alone and
 * needs no lock.
 */
#include "taliro/video/encoding_thread.h"

namespace taliro::tools::video {
namespace {

// Enough to keep the codec fed through frames that take longer to make (a frame of many tiles, a full
// conversion), few enough to bound the memory: a 1920 x 1080 frame is 3 MB.
constexpr std::size_t queueLength = 8;

}  // namespace

// worker_ is the last member declared, so the mutex, queue and flags exist before work() uses
// them.
EncodingThread::EncodingThread(std::unique_ptr<FrameEncoding> encoding)
    : encoding_(std::move(encoding)), worker_([this] { work(); }) {}

EncodingThread::~EncodingThread() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void EncodingThread::work() {
  for (;;) {
    FramePtr frame;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stopping_ || ending_ || !queue_.empty(); });
      // Tested before the queue, so destruction drops waiting frames and skips
      // encoding_->finish().
      if (stopping_) return;
      if (queue_.empty()) break;  // ending, with everything encoded
      frame = std::move(queue_.front());
      queue_.pop_front();
    }
    changed_.notify_all();
    // A null entry leaves last_ as it is: A, null, B is encoded as A, A, B.
    if (frame) last_ = std::move(frame);
    std::optional<Error> error = encoding_->encode(*last_);
    bytes_.store(encoding_->bytesWritten(), std::memory_order_relaxed);
    if (error) {
      const std::lock_guard lock(mutex_);
      // Setting done_ along with the failure releases a caller waiting for room or for the end;
      // frames still queued are not encoded.
      failure_ = std::move(error);
      done_ = true;
      changed_.notify_all();
      return;
    }
  }
  std::optional<Error> error = encoding_->finish();
  bytes_.store(encoding_->bytesWritten(), std::memory_order_relaxed);
  const std::lock_guard lock(mutex_);
  failure_ = std::move(error);
  done_ = true;
  changed_.notify_all();
}

std::optional<Error> EncodingThread::push(FramePtr frame) {
  return enqueue(std::move(frame));
}

std::optional<Error> EncodingThread::pushRepeat() {
  return enqueue(nullptr);
}

std::optional<Error> EncodingThread::enqueue(FramePtr frame) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return done_ || queue_.size() < queueLength; });
  if (done_) return failure_ ? failure_ : makeError("the video is already complete");
  queue_.push_back(std::move(frame));
  lock.unlock();
  changed_.notify_all();
  return std::nullopt;
}

std::optional<Error> EncodingThread::finish() {
  std::unique_lock lock(mutex_);
  ending_ = true;
  changed_.notify_all();
  changed_.wait(lock, [&] { return done_; });
  return failure_;
}

}  // namespace taliro::tools::video
