/*
 * Maps a whole file read-only into memory and gives the view a single owner. open closes both
 * handles before it returns, so only the view stays, until the destructor or a move assignment
 * unmaps it. A null address means nothing is held.
 */
#include "platform/mapped_file.h"

#include <windows.h>

#include <utility>

#include "platform/win32/wide_text.h"

namespace taliro::platform {

Result<MappedFile> MappedFile::open(const std::string& path) {
  MappedFile file;
  // Read access only, and others may read too: the running player's own file is one of them.
  HANDLE handle = CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return makeError("cannot be opened");
  LARGE_INTEGER size{};
  const bool sized = GetFileSizeEx(handle, &size);
  // Windows refuses to map a file of zero bytes, so an empty file skips this and still opens
  // successfully, with a null address and size 0.
  if (sized && size.QuadPart > 0) {
    if (HANDLE mapping = CreateFileMappingW(handle, nullptr, PAGE_READONLY, 0, 0, nullptr)) {
      if (void* address = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0)) {
        file.address_ = address;
        file.size_ = static_cast<std::size_t>(size.QuadPart);
      }
      CloseHandle(mapping);  // the view keeps the mapping alive
    }
  }
  CloseHandle(handle);
  if (!sized || (size.QuadPart > 0 && file.address_ == nullptr)) return makeError("cannot be mapped");
  return file;
}

MappedFile::~MappedFile() {
  if (address_ != nullptr) UnmapViewOfFile(address_);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : address_(std::exchange(other.address_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  // Without this test a self-move would unmap the view it has to keep.
  if (this != &other) {
    if (address_ != nullptr) UnmapViewOfFile(address_);
    address_ = std::exchange(other.address_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

}  // namespace taliro::platform
