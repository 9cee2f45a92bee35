#include "support/address_space_limit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace taliro::test {

void limitAddressSpaceToCurrentPlus(std::uint64_t extraBytes) {
  std::ifstream status("/proc/self/statm");  // the first number: pages of address space in use
  std::uint64_t pages = 0;
  status >> pages;
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) + extraBytes;
  setrlimit(RLIMIT_AS, &limit);
}

}  // namespace taliro::test
