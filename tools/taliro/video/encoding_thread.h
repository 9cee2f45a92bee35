#pragma once
// The encoding of a video on a thread of its own, so that making the next frames (composing, converting)
// goes on while the codec works. Frames wait in a short queue and belong to the thread from then on (the
// caller keeps no reference to write through); an error on the thread comes back at the next call.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/result.h"
#include "taliro/video/av_util.h"
#include "taliro/video/frame_encoding.h"

namespace taliro::tools::video {

class EncodingThread {
 public:
  explicit EncodingThread(std::unique_ptr<FrameEncoding> encoding);
  // Stops the thread; an output not finished is left unfinished (and so removed).
  ~EncodingThread();
  EncodingThread(const EncodingThread&) = delete;
  EncodingThread& operator=(const EncodingThread&) = delete;

  // Queues the frame, waiting while the queue is full.
  std::optional<Error> push(FramePtr frame);
  // Queues the frame pushed last once more; there must be one.
  std::optional<Error> pushRepeat();
  // Encodes what is queued and completes the output.
  std::optional<Error> finish();
  std::uint64_t bytesWritten() const { return bytes_.load(std::memory_order_relaxed); }

 private:
  void work();
  std::optional<Error> enqueue(FramePtr frame);

  std::unique_ptr<FrameEncoding> encoding_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<FramePtr> queue_;  // null: the frame before once more
  FramePtr last_;               // the encoding thread's: the frame it encoded last
  bool ending_ = false;    // no more frames come: finish after the queue
  bool stopping_ = false;  // stop at once
  bool done_ = false;
  std::optional<Error> failure_;
  std::atomic<std::uint64_t> bytes_{0};
  std::thread worker_;
};

}  // namespace taliro::tools::video
