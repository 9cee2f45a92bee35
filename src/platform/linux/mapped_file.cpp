/*
 * Maps a whole file read-only and owns the mapping until destruction, moving it between objects
 * but never sharing it. A null address_ means there is nothing to unmap; a file that cannot be
 * opened, is empty or fails to map yields such an object, not an error. The descriptor is closed
 * at once, as a mapping outlives it.
 */
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

namespace taliro::platform {

MappedFile MappedFile::open(const std::string& path) {
  MappedFile file;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return file;
  struct stat status {};
  if (fstat(fd, &status) == 0 && status.st_size > 0) {
    void* address = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (address != MAP_FAILED) {
      file.address_ = address;
      file.size_ = static_cast<std::size_t>(status.st_size);
    }
  }
  ::close(fd);
  return file;
}

void MappedFile::populate(unsigned threads) const {
#ifdef MADV_POPULATE_READ
  if (address_ == nullptr || threads == 0) return;
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Shares are whole pages because madvise needs page-aligned starts. With 10000 bytes, 2 threads
  // and 4096-byte pages, 5000 rounds up to 8192, so the workers take 8192 and 1808 bytes.
  const std::size_t share = std::max(page, (size_ / threads + page - 1) / page * page);
  std::vector<std::thread> workers;
  for (std::size_t begin = 0; begin < size_; begin += share) {
    workers.emplace_back([this, begin, share] {
      madvise(static_cast<char*>(address_) + begin, std::min(share, size_ - begin), MADV_POPULATE_READ);
    });
  }
  for (std::thread& worker : workers) worker.join();
#else
  (void)threads;
#endif
}

MappedFile::~MappedFile() {
  if (address_ != nullptr) munmap(address_, size_);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : address_(std::exchange(other.address_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    // The mapping held so far is released first; its address would be lost once overwritten.
    if (address_ != nullptr) munmap(address_, size_);
    address_ = std::exchange(other.address_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

}  // namespace taliro::platform
