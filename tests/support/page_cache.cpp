/*
 * Asks the kernel through mincore which pages of a file are in memory, and flushes a file's data
 * with fdatasync.
 */
#include "support/page_cache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace taliro::test {

std::size_t cachedPageCount(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat status {};
  std::size_t cached = 0;
  // mmap refuses a length of zero, so an empty file counts as 0 pages.
  if (fstat(fd, &status) == 0 && status.st_size > 0) {
    const auto size = static_cast<std::size_t>(status.st_size);
    // A map of our own that is never touched: mincore then tells the page cache's state, not ours.
    void* map = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (map != MAP_FAILED) {
      const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
      // Rounded up to include a partly filled last page: with 4096-byte pages, 5000 bytes need 2
      // entries.
      std::vector<unsigned char> resident((size + page - 1) / page);
      if (mincore(map, size, resident.data()) == 0) {
        // Only the lowest bit tells residency.
        for (unsigned char flags : resident) cached += flags & 1;
      }
      munmap(map, size);
    }
  }
  close(fd);
  return cached;
}

void writeBackToDisk(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  fdatasync(fd);
  close(fd);
}

}  // namespace taliro::test
