// A map large enough to be given back in shares on threads before it is unmapped.
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "support/recording_files.h"

namespace taliro::platform {
namespace {

// A hole of 256 MB: no disk space, and only the pages read come into the process.
constexpr std::size_t largeSize = std::size_t{256} << 20;

std::string largeFileWith(std::string_view atEnd) {
  const std::string path = test::makeTemporaryFolder() + "/large";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(pwrite(fd, atEnd.data(), atEnd.size(), static_cast<off_t>(largeSize - atEnd.size())),
            static_cast<ssize_t>(atEnd.size()));
  close(fd);
  return path;
}

bool wholeRangeUnmapped(const void* address, std::size_t size) {
  std::vector<unsigned char> resident(size / static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + 1);
  return mincore(const_cast<void*>(address), size, resident.data()) == -1 && errno == ENOMEM;
}

TEST(MappedFile, ALargeMapIsReadThroughAndThenUnmappedWhole) {
  const std::string path = largeFileWith("end");
  const char* address = nullptr;
  {
    Result<MappedFile> map = MappedFile::open(path);
    ASSERT_TRUE(map);
    const std::string_view bytes = map->bytes();
    ASSERT_EQ(bytes.size(), largeSize);
    EXPECT_EQ(bytes[0], '\0');
    EXPECT_EQ(bytes[largeSize / 2], '\0');
    EXPECT_EQ(bytes.substr(largeSize - 3), "end");
    address = bytes.data();
    // Taking another map's place unmaps this one's the same way.
    Result<MappedFile> other = MappedFile::open(path);
    ASSERT_TRUE(other);
    const char* otherAddress = other->bytes().data();
    *map = std::move(*other);
    EXPECT_TRUE(wholeRangeUnmapped(address, largeSize));
    address = otherAddress;
    EXPECT_EQ(map->bytes().substr(largeSize - 3), "end");
  }
  EXPECT_TRUE(wholeRangeUnmapped(address, largeSize));
}

}  // namespace
}  // namespace taliro::platform
