#pragma once
// How much of a file the kernel's page cache holds, as fincore reports it.
#include <cstddef>
#include <string>

namespace taliro::test {

// Pages of the file that are in the page cache; 0 when the file cannot be mapped.
std::size_t cachedPageCount(const std::string& path);

// Writes the file's data to disk, so its cached pages are clean: only then could a trim evict them, which
// is what a test of keeping them must rule out.
void writeBackToDisk(const std::string& path);

}  // namespace taliro::test
