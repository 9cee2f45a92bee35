#include "platform/mapped_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/input_file.h"

namespace taliro::platform {

Result<MappedFile> MappedFile::open(const std::string& path) {
  auto input = InputFile::open(path);
  if (!input) return input.error();
  MappedFile file;
  if (input->size() == 0) return file;
  const auto size = static_cast<std::size_t>(input->size());
  void* address = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, input->fd(), 0);
  if (address == MAP_FAILED) return makeError(std::string("cannot be mapped (") + std::strerror(errno) + ")");
  file.address_ = address;
  file.size_ = size;
  return file;
}

void MappedFile::populate(unsigned threads) const {
#ifdef MADV_POPULATE_READ
  if (address_ == nullptr || threads == 0) return;
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t share = std::max(page, (size_ / threads + page - 1) / page * page);
  const auto populateShare = [this, share](std::size_t begin) {
    madvise(static_cast<char*>(address_) + begin, std::min(share, size_ - begin), MADV_POPULATE_READ);
  };
  // A thread the system will not give leaves its share, and the ones after it, to this thread.
  std::vector<std::jthread> workers;
  std::size_t begin = 0;
  try {
    for (; begin < size_; begin += share) workers.emplace_back(populateShare, begin);
  } catch (const std::system_error&) {
    for (; begin < size_; begin += share) populateShare(begin);
  }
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
    if (address_ != nullptr) munmap(address_, size_);
    address_ = std::exchange(other.address_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

}  // namespace taliro::platform
