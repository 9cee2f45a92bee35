#include "platform/mapped_file.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstring>
#include <utility>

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
