#pragma once
// The threads that encode tiles (and, in pack, decode pictures). The calling thread is one of them: a
// pool of N threads starts N - 1 workers and the caller works too while it waits, so a pool of one
// runs everything on the caller, in order.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace taliro::tools {

inline constexpr int maxThreads = 8;

// The cores of the machine but one, from 1 to maxThreads.
int defaultThreadCount();

class WorkerPool {
 public:
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int threads() const { return static_cast<int>(workers_.size()) + 1; }

  // Runs job(i) for every i below count, spread over all threads; returns when every one has run.
  // These jobs go before any started with start().
  void forEach(std::size_t count, const std::function<void(std::size_t)>& job);

  // Queues job for the workers; await() gives its result. Jobs still queued when the pool ends are
  // dropped.
  template <class Job>
  auto start(Job job) -> std::future<decltype(job())> {
    auto task = std::make_shared<std::packaged_task<decltype(job())()>>(std::move(job));
    auto result = task->get_future();
    post([task] { (*task)(); }, false);
    return result;
  }

  // The result of a started job; meanwhile the caller runs queued jobs itself.
  template <class T>
  T await(std::future<T>& result) {
    while (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      if (!runQueuedJob()) result.wait();
    }
    return result.get();
  }

 private:
  void post(std::function<void()> job, bool first);
  bool runQueuedJob();
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace taliro::tools
