#include "taliro/encoding/gif_writer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace taliro::tools {
namespace {

constexpr int maxCodeBits = 12;
constexpr int tableLimit = 1 << maxCodeBits;
constexpr std::size_t maxBlockBytes = 255;

// Codes packed least significant bit first, as GIF reads them.
class CodeWriter {
 public:
  void put(int code, int bits) {
    pending_ |= static_cast<std::uint32_t>(code) << pendingBits_;
    pendingBits_ += bits;
    while (pendingBits_ >= 8) {
      bytes_.push_back(static_cast<char>(pending_ & 0xFF));
      pending_ >>= 8;
      pendingBits_ -= 8;
    }
  }
  std::string finish() {
    if (pendingBits_ > 0) bytes_.push_back(static_cast<char>(pending_ & 0xFF));
    return std::move(bytes_);
  }

 private:
  std::string bytes_;
  std::uint32_t pending_ = 0;
  int pendingBits_ = 0;
};

// The string table: a code and a next index name the code of that string followed by the index.
// Open addressing over at least twice the codes a table of this tile can hold; cleared whenever the
// table starts again.
class StringTable {
 public:
  explicit StringTable(std::size_t pixels)
      : slotBits_(std::clamp(static_cast<int>(std::bit_width(2 * std::min<std::size_t>(pixels, tableLimit))),
                             9, 13)),
        keys_(std::size_t{1} << slotBits_),
        codes_(keys_.size()) {}
  void clear() { std::fill(keys_.begin(), keys_.end(), 0u); }
  int find(int prefix, std::uint8_t index) const {
    const std::uint32_t key = keyOf(prefix, index);
    for (std::uint32_t slot = slotOf(key); keys_[slot] != 0; slot = next(slot)) {
      if (keys_[slot] == key) return codes_[slot];
    }
    return -1;
  }
  void add(int prefix, std::uint8_t index, int code) {
    const std::uint32_t key = keyOf(prefix, index);
    std::uint32_t slot = slotOf(key);
    while (keys_[slot] != 0) slot = next(slot);
    keys_[slot] = key;
    codes_[slot] = static_cast<std::uint16_t>(code);
  }

 private:
  static std::uint32_t keyOf(int prefix, std::uint8_t index) {
    return (static_cast<std::uint32_t>(prefix) << 8 | index) + 1;  // never 0, which marks a free slot
  }
  std::uint32_t slotOf(std::uint32_t key) const { return (key * 2654435761u) >> (32 - slotBits_); }
  std::uint32_t next(std::uint32_t slot) const {
    return (slot + 1) & static_cast<std::uint32_t>(keys_.size() - 1);
  }
  int slotBits_;
  std::vector<std::uint32_t> keys_;
  std::vector<std::uint16_t> codes_;
};

// The code width grows as soon as the next code to be assigned no longer fits, which is when a decoder,
// one entry behind, reads the first code that may need the wider width.
class LzwEncoder {
 public:
  LzwEncoder(int minimumBits, std::size_t pixels)
      : minimumBits_(minimumBits), clearCode_(1 << minimumBits), endCode_(clearCode_ + 1), table_(pixels) {
    restart();
  }

  std::string encode(const std::vector<std::uint8_t>& indices) {
    int prefix = indices.front();
    for (std::size_t i = 1; i < indices.size(); ++i) {
      const std::uint8_t index = indices[i];
      const int longer = table_.find(prefix, index);
      if (longer >= 0) {
        prefix = longer;
        continue;
      }
      emit(prefix);
      if (nextCode_ < tableLimit) {
        table_.add(prefix, index, nextCode_);
        assignCode();
      } else {
        out_.put(clearCode_, codeBits_);
        restart();
      }
      prefix = index;
    }
    emit(prefix);
    assignCode();
    out_.put(endCode_, codeBits_);
    return out_.finish();
  }

 private:
  void restart() {
    table_.clear();
    codeBits_ = minimumBits_ + 1;
    nextCode_ = endCode_ + 1;
  }
  void emit(int code) { out_.put(code, codeBits_); }
  void assignCode() {
    if (nextCode_ < tableLimit) ++nextCode_;
    if (nextCode_ > (1 << codeBits_) && codeBits_ < maxCodeBits) ++codeBits_;
  }

  int minimumBits_;
  int clearCode_;
  int endCode_;
  int codeBits_ = 0;
  int nextCode_ = 0;
  StringTable table_;
  CodeWriter out_;
};

void putU16(std::string& out, std::int32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// The colour table holds 2^bits entries, at least two; the entries past the tile's colours are black.
int colourTableBits(std::size_t colours) {
  return std::max(1, static_cast<int>(std::bit_width(colours - 1)));
}

void putScreen(std::string& out, const IndexedTile& tile, std::int32_t left, std::int32_t top,
               int tableBits) {
  out += "GIF89a";
  putU16(out, left + tile.width);
  putU16(out, top + tile.height);
  out.push_back(static_cast<char>(0xF0 | (tableBits - 1)));  // global table, 8-bit colour resolution
  out.push_back('\0');                                       // background colour
  out.push_back('\0');                                       // no aspect ratio
  for (std::uint32_t rgb : tile.colours) {
    out.push_back(static_cast<char>(rgb >> 16));
    out.push_back(static_cast<char>((rgb >> 8) & 0xFF));
    out.push_back(static_cast<char>(rgb & 0xFF));
  }
  out.append(3 * ((std::size_t{1} << tableBits) - tile.colours.size()), '\0');
}

// A graphic control extension that names the transparent index: no delay, no disposal.
void putTransparency(std::string& out, int transparentIndex) {
  out += "\x21\xF9\x04\x01";
  putU16(out, 0);
  out.push_back(static_cast<char>(transparentIndex));
  out.push_back('\0');
}

void putImage(std::string& out, const IndexedTile& tile, std::int32_t left, std::int32_t top, int tableBits) {
  out.push_back(',');
  putU16(out, left);
  putU16(out, top);
  putU16(out, tile.width);
  putU16(out, tile.height);
  out.push_back('\0');  // no local table, not interlaced
  const int minimumBits = std::max(2, tableBits);
  out.push_back(static_cast<char>(minimumBits));
  const std::string codes = LzwEncoder(minimumBits, tile.indices.size()).encode(tile.indices);
  for (std::size_t at = 0; at < codes.size(); at += maxBlockBytes) {
    const std::size_t length = std::min(maxBlockBytes, codes.size() - at);
    out.push_back(static_cast<char>(length));
    out.append(codes, at, length);
  }
  out.push_back('\0');  // block terminator
}

}  // namespace

std::string encodeGif(const IndexedTile& tile, std::int32_t left, std::int32_t top) {
  const int tableBits = colourTableBits(tile.colours.size());
  std::string out;
  out.reserve(tile.indices.size() / 2 + 800);
  putScreen(out, tile, left, top, tableBits);
  if (tile.transparentIndex >= 0) putTransparency(out, tile.transparentIndex);
  putImage(out, tile, left, top, tableBits);
  out.push_back(';');  // trailer
  return out;
}

}  // namespace taliro::tools
