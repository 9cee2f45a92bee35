#pragma once
// A whole file as a read-only memory map. The recording is read through views into it, never copied;
// the pages stay in the page cache and can be given back to it at any time.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace taliro::platform {

class MappedFile {
 public:
  MappedFile() = default;
  // An error says why, not where: the file cannot be opened, is not a regular file, or cannot be mapped.
  // An empty file is an empty map.
  static Result<MappedFile> open(const std::string& path);
  ~MappedFile();
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view bytes() const { return {static_cast<const char*>(address_), size_}; }

 private:
  void* address_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace taliro::platform
