#include "platform/mapped_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

#include "platform/input_file.h"

namespace taliro::platform {
namespace {

// Unmapping a large map takes its pages out of the process one after another, under a lock that lets
// nothing else run beside it: about 70 ms for 1 GB. Letting go of them first, in shares on threads of
// their own (which may run side by side), leaves the unmapping little to do.
void unmap(void* address, std::size_t size) {
  constexpr std::size_t leastShare = std::size_t{64} << 20;
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t parts =
      std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), size / leastShare);
  if (parts > 1) {
    const std::size_t share = (size / parts + page - 1) / page * page;
    const auto release = [address, size, share](std::size_t begin) {
      madvise(static_cast<char*>(address) + begin, std::min(share, size - begin), MADV_DONTNEED);
    };
    // A thread (or the room to note it) the system will not give leaves its share, and the ones after
    // it, to the unmapping.
    try {
      std::vector<std::jthread> workers;
      workers.reserve(parts + 1);
      for (std::size_t begin = 0; begin < size; begin += share) workers.emplace_back(release, begin);
    } catch (const std::exception&) {
    }
  }
  munmap(address, size);
}

}  // namespace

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

MappedFile::~MappedFile() {
  if (address_ != nullptr) unmap(address_, size_);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : address_(std::exchange(other.address_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    if (address_ != nullptr) unmap(address_, size_);
    address_ = std::exchange(other.address_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

}  // namespace taliro::platform
