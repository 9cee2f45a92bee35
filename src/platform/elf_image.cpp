/*
 * Picks the field layout from the identification bytes, then walks the program and section header
 * tables, raising furthest_ to the end of each piece that occupies file bytes. The table positions
 * and counts must be read first, and each table is checked against the image before its entries
 * are. A failed check abandons the measurement, and the whole image length is returned instead.
 */
#include "platform/elf_image.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/byte_reader.h"

namespace taliro::platform {
namespace {

constexpr std::size_t identSize = 16;
constexpr unsigned char elfClass32 = 1;
constexpr unsigned char elfClass64 = 2;
constexpr unsigned char littleEndian = 1;
constexpr std::uint32_t sectionTypeNoBits = 8;
constexpr std::uint32_t extendedProgramHeaderCount = 0xffff;

// Field offsets and sizes of the two ELF classes, as far as this reader needs them.
struct Layout {
  std::size_t headerSize;
  std::size_t phoff, shoff, phentsize, phnum, shentsize, shnum;    // in the file header
  std::size_t programEntrySize, pOffset, pFilesz;                  // in a program header
  std::size_t sectionEntrySize, shType, shOffset, shSize, shInfo;  // in a section header
  std::size_t wordSize;                                            // of offsets and sizes
};

// The values are positional, in the member order of Layout: a member moved there has to move in
// both tables.
constexpr Layout layout64{64, 32, 40, 54, 56, 58, 60, 56, 8, 32, 64, 4, 24, 32, 44, 8};
constexpr Layout layout32{52, 28, 32, 42, 44, 46, 48, 32, 4, 16, 40, 4, 16, 20, 28, 4};

// The end of a table or piece, or nullopt when offset + size overflows.
std::optional<std::uint64_t> endOf(std::uint64_t offset, std::uint64_t size) {
  if (size > UINT64_MAX - offset) return std::nullopt;
  return offset + size;
}

std::optional<std::uint64_t> tableEnd(std::uint64_t offset, std::uint64_t entrySize, std::uint64_t count) {
  // The product is tested by division before it is formed; the zero check keeps that division
  // defined.
  if (entrySize != 0 && count > UINT64_MAX / entrySize) return std::nullopt;
  return endOf(offset, entrySize * count);
}

class ElfExtent {
 public:
  ElfExtent(std::string_view image, const Layout& layout) : image_(image), reader_(image), at_(layout) {}

  // The furthest byte any header points at, or nullopt when a header is broken or points past the image.
  std::optional<std::uint64_t> measure() {
    furthest_ = at_.headerSize;
    if (image_.size() < at_.headerSize) return std::nullopt;
    if (!readTableCounts()) return std::nullopt;
    if (!addProgramHeaders() || !addSectionHeaders()) return std::nullopt;
    return furthest_;
  }

 private:
  // Dereferences without a check, so the offset must already be known to lie in the image: measure
  // tests the header size first, and addTable tests a table before its entries are read.
  std::uint64_t field(std::size_t offset, std::size_t width) const { return *reader_.readAt(offset, width); }

  bool readTableCounts() {
    phoff_ = field(at_.phoff, at_.wordSize);
    shoff_ = field(at_.shoff, at_.wordSize);
    phentsize_ = field(at_.phentsize, 2);
    phnum_ = field(at_.phnum, 2);
    shentsize_ = field(at_.shentsize, 2);
    shnum_ = field(at_.shnum, 2);
    // Counts too large for the file header live in the first section header.
    const bool extendedSections = shnum_ == 0 && shoff_ != 0;
    // This value marks a count that did not fit its 16 bits. The real one is then in the info
    // field of the first section header, while an extended section count is in its size field.
    const bool extendedPrograms = phnum_ == extendedProgramHeaderCount;
    if (!extendedSections && !extendedPrograms) return true;
    if (shentsize_ < at_.sectionEntrySize) return false;
    if (extendedSections) {
      const auto count = reader_.readAt(shoff_ + at_.shSize, at_.wordSize);
      if (!count) return false;
      shnum_ = *count;
    }
    if (extendedPrograms) {
      const auto count = reader_.readAt(shoff_ + at_.shInfo, 4);
      if (!count) return false;
      phnum_ = *count;
    }
    return true;
  }

  // A table with no entries passes whatever its offset. minEntry makes sure the fields read later
  // lie inside their entry. With offset 64, entries of 56 bytes and a count of 13, the table ends
  // at 64 + 728 = 792.
  bool addTable(std::uint64_t offset, std::uint64_t entrySize, std::uint64_t count, std::size_t minEntry) {
    if (count == 0) return true;
    if (entrySize < minEntry) return false;
    return add(tableEnd(offset, entrySize, count));
  }

  bool add(std::optional<std::uint64_t> end) {
    if (!end || *end > image_.size()) return false;
    furthest_ = std::max(furthest_, *end);
    return true;
  }

  bool addProgramHeaders() {
    if (!addTable(phoff_, phentsize_, phnum_, at_.programEntrySize)) return false;
    for (std::uint64_t i = 0; i < phnum_; ++i) {
      const std::uint64_t entry = phoff_ + i * phentsize_;
      const std::uint64_t filesz = field(entry + at_.pFilesz, at_.wordSize);
      // A segment without file bytes is skipped, so its offset is not tested.
      if (filesz != 0 && !add(endOf(field(entry + at_.pOffset, at_.wordSize), filesz))) return false;
    }
    return true;
  }

  bool addSectionHeaders() {
    if (!addTable(shoff_, shentsize_, shnum_, at_.sectionEntrySize)) return false;
    for (std::uint64_t i = 0; i < shnum_; ++i) {
      const std::uint64_t entry = shoff_ + i * shentsize_;
      // Such a section has a size but no bytes in the file, so counting it would push the end too
      // far.
      if (field(entry + at_.shType, 4) == sectionTypeNoBits) continue;
      const std::uint64_t size = field(entry + at_.shSize, at_.wordSize);
      if (size != 0 && !add(endOf(field(entry + at_.shOffset, at_.wordSize), size))) return false;
    }
    return true;
  }

  std::string_view image_;
  ByteReader reader_;
  const Layout& at_;
  std::uint64_t furthest_ = 0;
  std::uint64_t phoff_ = 0, shoff_ = 0, phentsize_ = 0, phnum_ = 0, shentsize_ = 0, shnum_ = 0;
};

const Layout* layoutOf(std::string_view image) {
  // The length test makes bytes 4 and 5 readable. The literal is split because E is a hex digit
  // and would be taken into the escape before it.
  if (image.size() < identSize || image.substr(0, 4) !=
                                      "\x7f"
                                      "ELF")
    return nullptr;
  if (static_cast<unsigned char>(image[5]) != littleEndian) return nullptr;
  switch (static_cast<unsigned char>(image[4])) {
    case elfClass64:
      return &layout64;
    case elfClass32:
      return &layout32;
    default:
      return nullptr;
  }
}

}  // namespace

std::size_t bareImageLength(std::string_view image) {
  const Layout* layout = layoutOf(image);
  if (layout == nullptr) return image.size();
  const auto end = ElfExtent(image, *layout).measure();
  // The cast loses nothing, since add refuses an end past image.size().
  return end ? static_cast<std::size_t>(*end) : image.size();
}

}  // namespace taliro::platform
