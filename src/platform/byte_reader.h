#pragma once
// The one bounded little-endian reader over untrusted bytes (pictures, executable headers). Every read
// reports whether it fitted; nothing is ever read past the end of the span.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace taliro {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  explicit ByteReader(std::string_view bytes)
      : bytes_(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) {}

  std::size_t size() const { return bytes_.size(); }
  std::size_t position() const { return position_; }
  std::size_t remaining() const { return bytes_.size() - position_; }
  bool atEnd() const { return position_ == bytes_.size(); }

  // The unsigned little-endian number of width bytes (at most 8) at offset, wherever the position is.
  std::optional<std::uint64_t> readAt(std::uint64_t offset, std::size_t width) const {
    if (offset > bytes_.size() || bytes_.size() - offset < width) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = width; i > 0; --i) value = (value << 8) | bytes_[offset + i - 1];
    return value;
  }

  bool seek(std::size_t offset) {
    if (offset > bytes_.size()) return false;
    position_ = offset;
    return true;
  }
  bool skip(std::size_t count) {
    if (count > remaining()) return false;
    position_ += count;
    return true;
  }
  bool readU8(std::uint8_t& out) { return readNext(out); }
  bool readU16(std::uint16_t& out) { return readNext(out); }
  bool readU32(std::uint32_t& out) { return readNext(out); }
  bool readI32(std::int32_t& out) {
    std::uint32_t raw = 0;
    if (!readU32(raw)) return false;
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
  template <class Unsigned>
  bool readNext(Unsigned& out) {
    const std::optional<std::uint64_t> value = readAt(position_, sizeof(Unsigned));
    if (!value) return false;
    out = static_cast<Unsigned>(*value);
    position_ += sizeof(Unsigned);
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace taliro
