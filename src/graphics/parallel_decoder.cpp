#include "graphics/parallel_decoder.h"

#include <algorithm>

#include "graphics/picture_format.h"

namespace taliro::graphics {
namespace {

inline constexpr unsigned maxWorkers = 4;
inline constexpr std::size_t picturesAheadPerWorker = 2;
// Below this many pictures, handing work to the workers costs more than it saves.
inline constexpr std::size_t fewPictures = 8;

}  // namespace

ParallelDecoder::ParallelDecoder(unsigned workers) : window_((workers + 1) * picturesAheadPerWorker) {
  for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { workLoop(); });
}

ParallelDecoder::~ParallelDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

std::unique_ptr<ParallelDecoder> ParallelDecoder::shared_;

ParallelDecoder& ParallelDecoder::shared() {
  if (!shared_) setSharedWorkers(std::min(maxWorkers, std::max(1u, std::thread::hardware_concurrency()) - 1));
  return *shared_;
}

void ParallelDecoder::setSharedWorkers(unsigned workers) {
  shared_ = std::make_unique<ParallelDecoder>(workers);
}

bool ParallelDecoder::takeIndex(std::size_t& index) {
  if (nextToDecode_ >= pictures_.size() || nextToDecode_ >= nextToUse_ + window_) return false;
  index = nextToDecode_++;
  return true;
}

void ParallelDecoder::workLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    std::size_t index = 0;
    changed_.wait(lock, [&] { return stopping_ || takeIndex(index); });
    if (stopping_) return;
    const std::string_view data = pictures_[index];
    lock.unlock();
    Result<Picture> picture = decodePicture(asBytes(data));
    lock.lock();
    results_[index].emplace(std::move(picture));
    changed_.notify_all();
  }
}

void ParallelDecoder::decodeInOrder(std::span<const std::string_view> pictures, const UseDecoded& use) {
  if (workers_.empty() || pictures.size() < fewPictures) {
    for (std::size_t index = 0; index < pictures.size(); ++index)
      use(index, decodePicture(asBytes(pictures[index])));
    return;
  }
  std::unique_lock lock(mutex_);
  pictures_ = pictures;
  results_.clear();
  results_.resize(pictures.size());
  nextToDecode_ = 0;
  nextToUse_ = 0;
  changed_.notify_all();
  while (nextToUse_ < pictures.size()) {
    std::size_t index = 0;
    if (!results_[nextToUse_] && takeIndex(index)) {
      // Nobody is on it yet: decode it here rather than wait.
      lock.unlock();
      Result<Picture> picture = decodePicture(asBytes(pictures[index]));
      lock.lock();
      results_[index].emplace(std::move(picture));
      continue;
    }
    changed_.wait(lock, [&] { return results_[nextToUse_].has_value(); });
    std::optional<Result<Picture>> ready = std::move(results_[nextToUse_]);
    results_[nextToUse_].reset();
    ++nextToUse_;
    changed_.notify_all();  // the window moved on
    lock.unlock();
    use(nextToUse_ - 1, *ready);
    lock.lock();
  }
  pictures_ = {};
}

}  // namespace taliro::graphics
