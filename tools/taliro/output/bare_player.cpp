#include "taliro/output/bare_player.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/elf_image.h"

namespace taliro::tools {
namespace {

constexpr std::uintmax_t maxPlayerBytes = std::uintmax_t{1} << 30;

}  // namespace

std::string defaultPlayerPath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "taliro-player";
  return (self.parent_path() / "taliro-player").string();
}

Result<std::string> readBarePlayer(const std::optional<std::string>& given) {
  const std::string path = given.value_or(defaultPlayerPath());
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return makeError(path + ": cannot read the player (" + error.message() + ")");
  if (size > maxPlayerBytes) return makeError(path + ": the player file is too large");
  std::ifstream in(path, std::ios::binary);
  std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return makeError(path + ": cannot read the player");
  if (!image.starts_with("\x7f"
                         "ELF"))
    return makeError(path + ": the player is not an ELF executable");
  image.resize(platform::bareImageLength(image));
  return image;
}

}  // namespace taliro::tools
