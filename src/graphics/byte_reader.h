/*
 * Keeps a view of the bytes and a position that moves forward with each successful read. A read
 * checks the remaining length before touching data, and a failed one leaves both the position and
 * the caller's variable as they were. The reader does not own the bytes, so they must outlive it
 * and the views it hands out.
 */
#pragma once
// A bounded little-endian reader over untrusted bytes. Every read reports whether it fitted; nothing is
// ever read past the end of the span.
#include <cstddef>
#include <cstdint>
#include <span>

namespace taliro::graphics {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t position() const { return position_; }
  // Position stays at or below the size, so this subtraction cannot wrap.
  std::size_t remaining() const { return bytes_.size() - position_; }
  bool atEnd() const { return position_ == bytes_.size(); }

  bool seek(std::size_t offset) {
    if (offset > bytes_.size()) return false;
    position_ = offset;
    return true;
  }
  bool skip(std::size_t count) {
    // Comparing with what remains, rather than adding count to the position, keeps a huge count
    // from overflowing past the check.
    if (count > remaining()) return false;
    position_ += count;
    return true;
  }
  bool readU8(std::uint8_t& out) {
    if (remaining() < 1) return false;
    out = bytes_[position_++];
    return true;
  }
  bool readU16(std::uint16_t& out) {
    if (remaining() < 2) return false;
    out = static_cast<std::uint16_t>(bytes_[position_] | (bytes_[position_ + 1] << 8));
    position_ += 2;
    return true;
  }
  bool readU32(std::uint32_t& out) {
    if (remaining() < 4) return false;
    // Each byte is widened to unsigned first, since shifting a promoted int by 24 could reach its
    // sign bit.
    out = std::uint32_t{bytes_[position_]} | (std::uint32_t{bytes_[position_ + 1]} << 8) |
          (std::uint32_t{bytes_[position_ + 2]} << 16) | (std::uint32_t{bytes_[position_ + 3]} << 24);
    position_ += 4;
    return true;
  }
  bool readI32(std::int32_t& out) {
    std::uint32_t raw = 0;
    if (!readU32(raw)) return false;
    // Reinterprets the bits as two's complement: 0xFFFFFFFF becomes -1.
    out = static_cast<std::int32_t>(raw);
    return true;
  }
  // The next count bytes as a view, without copying.
  bool take(std::size_t count, std::span<const std::uint8_t>& out) {
    if (count > remaining()) return false;
    out = bytes_.subspan(position_, count);
    position_ += count;
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace taliro::graphics
