/*
 * Measures a PE file from its own headers. signatureOffset checks both signatures and gives the
 * place of the second; PeExtent goes on from there and passes each range the headers name through
 * add, which keeps the furthest end. One range outside the image ends the measuring, and the image
 * then counts whole.
 */
#include "platform/pe_image.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/byte_reader.h"

namespace taliro::platform {
namespace {

constexpr std::uint64_t newHeaderOffsetField = 0x3C;  // in the DOS header
constexpr std::uint64_t fileHeaderSize = 20;          // behind the four signature bytes
constexpr std::uint64_t sectionHeaderSize = 40;
constexpr std::uint16_t pe32Magic = 0x10B;
constexpr std::uint16_t pe32PlusMagic = 0x20B;
constexpr std::uint64_t certificateDirectory = 4;
constexpr std::uint64_t directoryEntrySize = 8;

// Offsets inside the optional header.
constexpr std::uint64_t sizeOfHeadersField = 60;
constexpr std::uint64_t directoryCountField32 = 92;
constexpr std::uint64_t directoryCountField64 = 108;
// Offsets inside a section header.
constexpr std::uint64_t rawSizeField = 16;
constexpr std::uint64_t rawOffsetField = 20;

// A read that fails gives an empty optional, which equals no number, so the signature comparisons
// reject short images too.
std::optional<std::uint64_t> signatureOffset(const ByteReader& reader) {
  if (reader.readAt(0, 2) != std::uint64_t{0x5A4D}) return std::nullopt;  // "MZ"
  const auto offset = reader.readAt(newHeaderOffsetField, 4);
  if (!offset || reader.readAt(*offset, 4) != std::uint64_t{0x00004550}) return std::nullopt;  // "PE\0\0"
  return offset;
}

class PeExtent {
 public:
  explicit PeExtent(std::string_view image) : reader_(image) {}

  // The furthest byte the headers point at, or nullopt when a header is broken or points past the image.
  std::optional<std::uint64_t> measure() {
    const auto signature = signatureOffset(reader_);
    if (!signature) return std::nullopt;
    const std::uint64_t fileHeader = *signature + 4;
    const auto sectionCount = reader_.readAt(fileHeader + 2, 2);
    const auto optionalSize = reader_.readAt(fileHeader + 16, 2);
    if (!sectionCount || !optionalSize) return std::nullopt;
    const std::uint64_t optionalHeader = fileHeader + fileHeaderSize;
    const std::uint64_t sectionTable = optionalHeader + *optionalSize;
    // Comes before the reads further down: once both tables are known to lie inside the image,
    // those reads are dereferenced without a test of their own.
    if (!add(optionalHeader, *optionalSize) || !add(sectionTable, *sectionCount * sectionHeaderSize)) {
      return std::nullopt;
    }
    if (!addHeadersAndCertificates(optionalHeader, *optionalSize)) return std::nullopt;
    for (std::uint64_t i = 0; i < *sectionCount; ++i) {
      const std::uint64_t entry = sectionTable + i * sectionHeaderSize;
      if (!add(*reader_.readAt(entry + rawOffsetField, 4), *reader_.readAt(entry + rawSizeField, 4))) {
        return std::nullopt;
      }
    }
    return furthest_;
  }

 private:
  bool addHeadersAndCertificates(std::uint64_t optionalHeader, std::uint64_t optionalSize) {
    const auto magic = reader_.readAt(optionalHeader, 2);
    if (magic != pe32Magic && magic != pe32PlusMagic) return false;
    const std::uint64_t countField = magic == pe32Magic ? directoryCountField32 : directoryCountField64;
    // The optional header must reach past the directory count, 96 bytes for PE32 and 112 for
    // PE32+. That also covers the headers' size at offset 60.
    if (optionalSize < countField + 4) return false;
    if (!add(0, *reader_.readAt(optionalHeader + sizeOfHeadersField, 4))) return false;
    const std::uint64_t directories = optionalHeader + countField + 4;
    const std::uint64_t count = *reader_.readAt(optionalHeader + countField, 4);
    const std::uint64_t certificateEntry = directories + certificateDirectory * directoryEntrySize;
    // Too few directories, or a header that ends before this entry, means no certificates and is
    // no error. In PE32 the entry takes bytes 128 to 135 of the optional header.
    if (count <= certificateDirectory ||
        certificateEntry + directoryEntrySize > optionalHeader + optionalSize) {
      return true;
    }
    // Unlike every other directory, the certificate table's address is a file offset.
    return add(*reader_.readAt(certificateEntry, 4), *reader_.readAt(certificateEntry + 4, 4));
  }

  // An empty range passes whatever its offset and moves nothing. Otherwise size is compared with
  // what is left behind offset, so no sum can wrap: in an image of 1000 bytes, offset 900 takes
  // size 100 but not 101.
  bool add(std::uint64_t offset, std::uint64_t size) {
    if (size == 0) return true;
    if (offset > reader_.size() || reader_.size() - offset < size) return false;
    furthest_ = std::max(furthest_, offset + size);
    return true;
  }

  ByteReader reader_;
  std::uint64_t furthest_ = 0;
};

}  // namespace

// Looks at the signatures alone, so it can be true for an image whose other headers
// bareImageLengthPe cannot follow.
bool isPeImage(std::string_view image) {
  return signatureOffset(ByteReader(image)).has_value();
}

std::size_t bareImageLengthPe(std::string_view image) {
  const auto end = PeExtent(image).measure();
  return end ? static_cast<std::size_t>(*end) : image.size();
}

}  // namespace taliro::platform
