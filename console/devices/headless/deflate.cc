// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/deflate.h"

#include <array>

namespace zorvan {
namespace {

// Writes a zlib stream: a two-byte header, one deflate block in the fixed codes, and an Adler-32
// checksum. At each position ZlibCompress has MatchLength measure how far the data repeats at up
// to three distances, and sends the longest match as a length and distance, or else one literal
// byte. BitWriter appends to the same vector that holds the header, so it must be flushed before
// the checksum bytes are pushed.
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr std::size_t kWindow = 32768;

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                         4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                         9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  // Extra bits and header fields go least significant bit first.
  void Bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
  }
  // Huffman codes go most significant bit first.
  void Code(std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
  }
  void Flush() {
    if (used_ > 0) out_.push_back(current_);
    current_ = 0;
    used_ = 0;
  }

 private:
  // Fills the current byte from bit 0 up. A full byte goes out through Flush, which also clears
  // the count, so a later Flush on a byte boundary adds nothing.
  void Bit(std::uint32_t bit) {
    current_ |= static_cast<std::uint8_t>(bit << used_);
    if (++used_ == 8) Flush();
  }
  std::vector<std::uint8_t>& out_;
  std::uint8_t current_ = 0;
  int used_ = 0;
};

// The fixed literal/length code of a symbol 0-287.
void WriteSymbol(BitWriter& bits, int symbol) {
  if (symbol < 144) {
    bits.Code(0x30 + symbol, 8);
  } else if (symbol < 256) {
    bits.Code(0x190 + symbol - 144, 9);
  } else if (symbol < 280) {
    bits.Code(symbol - 256, 7);
  } else {
    bits.Code(0xC0 + symbol - 280, 8);
  }
}

void WriteMatch(BitWriter& bits, std::size_t length, std::size_t distance) {
  // Walks down to the largest base not above the length, which must be at least 3 or the index
  // would pass below 0. Length 20 stops at base 19 (index 12): symbol 269, then 1 in two extra
  // bits.
  int code = 28;
  while (kLengthBase[code] > length) --code;
  WriteSymbol(bits, 257 + code);
  bits.Bits(static_cast<std::uint32_t>(length - kLengthBase[code]), kLengthExtra[code]);
  int dcode = 29;
  while (kDistanceBase[dcode] > distance) --dcode;
  bits.Code(dcode, 5);
  bits.Bits(static_cast<std::uint32_t>(distance - kDistanceBase[dcode]), kDistanceExtra[dcode]);
}

std::size_t MatchLength(std::span<const std::uint8_t> data, std::size_t pos, std::size_t distance) {
  // Distance 0 marks a candidate that does not exist, and one beyond pos would read before the
  // start of the data.
  if (distance == 0 || distance > pos || distance > kWindow) return 0;
  const std::size_t most = std::min(kMaxMatch, data.size() - pos);
  // The source may run into the bytes being matched: at distance 1 a run of equal bytes matches
  // itself, as a decoder copies byte by byte.
  std::size_t length = 0;
  while (length < most && data[pos + length] == data[pos + length - distance]) ++length;
  return length;
}

std::uint32_t Adler32(std::span<const std::uint8_t> data) {
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t byte : data) {
    // Reducing at each byte keeps both sums below 65521, so each fits its 16-bit half of the
    // result.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

}  // namespace

std::vector<std::uint8_t> ZlibCompress(std::span<const std::uint8_t> data, std::size_t row_bytes) {
  std::vector<std::uint8_t> out = {0x78, 0x01};  // deflate, 32 KB window, no dictionary
  BitWriter bits(out);
  bits.Bits(1, 1);  // the last block
  bits.Bits(1, 2);  // of the fixed codes
  constexpr std::size_t kHashSize = 1 << 15;
  std::vector<std::size_t> last_seen(kHashSize, 0);  // position + 1 of the last 3-byte group
  auto hash = [&](std::size_t pos) {
    return ((data[pos] << 10) ^ (data[pos + 1] << 5) ^ data[pos + 2]) & (kHashSize - 1);
  };
  std::size_t pos = 0;
  while (pos < data.size()) {
    std::size_t best_length = 0, best_distance = 0;
    std::array<std::size_t, 3> candidates = {1, row_bytes, 0};
    if (pos + kMinMatch <= data.size() && last_seen[hash(pos)] != 0) {
      // Different groups can share a slot, but MatchLength compares the real bytes, so a collision
      // only gives a short or empty match.
      candidates[2] = pos - (last_seen[hash(pos)] - 1);
    }
    for (const std::size_t distance : candidates) {
      const std::size_t length = MatchLength(data, pos, distance);
      // A tie stays with the earlier candidate, so distance 1, which needs no extra bits, wins
      // over an equally long match further away.
      if (length > best_length) {
        best_length = length;
        best_distance = distance;
      }
    }
    const std::size_t step = best_length >= kMinMatch ? best_length : 1;
    if (step > 1) {
      WriteMatch(bits, best_length, best_distance);
    } else {
      WriteSymbol(bits, data[pos]);
    }
    // Records the positions inside a match too, so that later groups can refer to them. This comes
    // after the search, or pos would find itself at distance 0.
    for (std::size_t i = pos; i < pos + step && i + kMinMatch <= data.size(); ++i) {
      last_seen[hash(i)] = i + 1;
    }
    pos += step;
  }
  WriteSymbol(bits, 256);  // end of block
  bits.Flush();
  const std::uint32_t adler = Adler32(data);
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(adler >> shift));
  return out;
}

}  // namespace zorvan
