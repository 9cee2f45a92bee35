#pragma once
// Decodes the tile pictures of a frame on a few worker threads while the calling thread draws them in
// their own order, so overlapping tiles still end up exactly as if each were decoded just before it is
// drawn. Only a bounded window of decoded pictures is held at once.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "graphics/picture.h"
#include "platform/result.h"

namespace taliro::graphics {

class ParallelDecoder {
 public:
  using UseDecoded = std::function<void(std::size_t index, const Result<Picture>& picture)>;

  // workers 0 decodes everything on the calling thread.
  explicit ParallelDecoder(unsigned workers);
  ~ParallelDecoder();
  ParallelDecoder(const ParallelDecoder&) = delete;
  ParallelDecoder& operator=(const ParallelDecoder&) = delete;

  // Hands the decoded form of every picture to use, in index order, on the calling thread.
  void decodeInOrder(std::span<const std::string_view> pictures, const UseDecoded& use);

  // The decoder the panel shares: a few workers when the machine has the cores for them.
  static ParallelDecoder& shared();
  // Replaces the shared decoder by one with this many workers (benchmarks compare 0 and 4).
  static void setSharedWorkers(unsigned workers);

 private:
  void workLoop();
  bool takeIndex(std::size_t& index);  // with the lock held

  std::mutex mutex_;
  std::condition_variable changed_;
  std::span<const std::string_view> pictures_;
  std::vector<std::optional<Result<Picture>>> results_;
  std::size_t nextToDecode_ = 0;
  std::size_t nextToUse_ = 0;
  std::size_t window_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
  static std::unique_ptr<ParallelDecoder> shared_;
};

}  // namespace taliro::graphics
