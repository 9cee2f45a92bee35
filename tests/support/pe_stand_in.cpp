/*
 * Builds a small PE32 image in a zero-filled string by writing header fields at fixed offsets.
 * Headers fill the first 0x200 bytes, the section runs to 0x600, and the optional certificate
 * table takes 0x88 more, so imageEnd is 0x600 or 0x688.
 */
#include "support/pe_stand_in.h"

#include <cstdint>

namespace taliro::test {
namespace {

constexpr std::size_t signatureAt = 0x80;
constexpr std::size_t optionalHeaderSize = 224;  // PE32 with its 16 data directories
constexpr std::size_t headersSize = 0x200;
constexpr std::size_t sectionAt = 0x200, sectionSize = 0x400;
constexpr std::size_t certificateAt = 0x600, certificateSize = 0x88;

// Stores the lowest byte first: 0x14C with width 2 becomes 4C 01. The range must already lie
// inside the string.
void put(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

PeStandIn peStandIn(bool withCertificate) {
  const std::size_t end = withCertificate ? certificateAt + certificateSize : sectionAt + sectionSize;
  std::string bytes(end, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  put(bytes, 0x3C, signatureAt, 4);
  bytes.replace(signatureAt, 4, std::string("PE\0\0", 4));
  const std::size_t fileHeader = signatureAt + 4;
  put(bytes, fileHeader, 0x14C, 2);  // i386
  put(bytes, fileHeader + 2, 1, 2);  // one section
  put(bytes, fileHeader + 16, optionalHeaderSize, 2);
  const std::size_t optional = fileHeader + 20;
  put(bytes, optional, 0x10B, 2);
  put(bytes, optional + 60, headersSize, 4);
  put(bytes, optional + 92, 16, 4);
  if (withCertificate) {
    // Directory entry 4, at 8 bytes an entry, describes the certificate table; unlike the other
    // entries it holds a file offset.
    put(bytes, optional + 96 + 4 * 8, certificateAt, 4);
    put(bytes, optional + 96 + 4 * 8 + 4, certificateSize, 4);
  }
  // The section table follows the optional header directly, here at 0x178.
  const std::size_t section = optional + optionalHeaderSize;
  bytes.replace(section, 5, ".text");
  put(bytes, section + 16, sectionSize, 4);
  put(bytes, section + 20, sectionAt, 4);
  // Section data that holds the recording's separators must not confuse anyone: it is part of the player.
  bytes.replace(sectionAt, 12, "<lei>BBBBAAA");
  return {bytes, end};
}

}  // namespace taliro::test
