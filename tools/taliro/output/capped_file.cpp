/*
 * Loads a file whole after comparing its size with the limit of its kind, so an oversized file is
 * refused before any of its bytes are held.
 */
#include "taliro/output/capped_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace taliro::tools {

Result<std::string> readCappedFile(const std::string& path, const CappedFileKind& kind) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return makeError(path + ": cannot read " + kind.name + " (" + error.message() + ")");
  if (size > kind.limit) return makeError(path + ": " + kind.tooLarge);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A failed open leaves the stream neither good nor at its end.
  if (!in.good() && !in.eof()) return makeError(path + ": cannot read " + kind.name);
  return bytes;
}

}  // namespace taliro::tools
