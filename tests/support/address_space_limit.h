#pragma once
// Caps this process's address space at what it uses now plus extraBytes, so that a test (in the child of
// a death test) can show that some work needs no more than that. Sanitizer builds reserve far more
// address space than any such cap leaves: tests that use it skip there (underSanitizer).
#include <cstdint>

namespace taliro::test {

void limitAddressSpaceToCurrentPlus(std::uint64_t extraBytes);

}  // namespace taliro::test
