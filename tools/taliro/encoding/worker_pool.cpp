#include "taliro/encoding/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <system_error>

namespace taliro::tools {
namespace {

// One forEach call, shared with the workers that help with it.
struct Batch {
  const std::function<void(std::size_t)>* job = nullptr;
  std::size_t count = 0;
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::condition_variable finished;
  std::size_t done = 0;

  // Takes indices until none is left; a helper that starts late finds none and touches nothing else.
  void runSome() {
    std::size_t ran = 0;
    for (std::size_t i = next++; i < count; i = next++) {
      (*job)(i);
      ++ran;
    }
    if (ran == 0) return;
    std::lock_guard lock(mutex);
    done += ran;
    if (done == count) finished.notify_one();
  }
};

}  // namespace

int defaultThreadCount() {
  // A result of 0, meaning unknown, gives -1 here and is raised to 1.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, maxThreads);
}

// A thread the system will not give leaves its jobs to the others and to the callers that await them.
WorkerPool::WorkerPool(int threads) {
  try {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
  } catch (const std::system_error&) {
  }
}

// Jobs not yet begun are dropped: whoever started them has stopped waiting.
WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    queue_.clear();
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void WorkerPool::forEach(std::size_t count, const std::function<void(std::size_t)>& job) {
  if (count == 0) return;
  // Ownership is shared because a helper may leave the queue after forEach has returned; job may
  // be gone by then, but next has already reached count.
  auto batch = std::make_shared<Batch>();
  batch->job = &job;
  batch->count = count;
  const std::size_t helpers = std::min(workers_.size(), count - 1);
  for (std::size_t i = 0; i < helpers; ++i) post([batch] { batch->runSome(); }, true);
  batch->runSome();
  std::unique_lock lock(batch->mutex);
  batch->finished.wait(lock, [&] { return batch->done == batch->count; });
}

void WorkerPool::post(std::function<void()> job, bool first) {
  {
    std::lock_guard lock(mutex_);
    if (first)
      queue_.push_front(std::move(job));
    else
      queue_.push_back(std::move(job));
  }
  wake_.notify_one();
}

bool WorkerPool::runQueuedJob() {
  std::function<void()> job;
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return false;
    job = std::move(queue_.front());
    queue_.pop_front();
  }
  // Runs outside the lock, so other threads can use the queue meanwhile.
  job();
  return true;
}

void WorkerPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      // Waking to an empty queue means stopping_ is set.
      if (queue_.empty()) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job();
  }
}

}  // namespace taliro::tools
