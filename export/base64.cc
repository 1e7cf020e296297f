// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/base64.h"

namespace zorvan {

// Turns bytes into padded Base64, four characters for each three bytes, with a separate step for
// the one or two left over; empty input gives empty text.
std::string Base64(std::span<const std::uint8_t> bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) text += kAlphabet[(n >> shift) & 63];
  }
  const std::size_t left = bytes.size() - i;
  if (left > 0) {
    // The missing bytes count as zero bits: 4D alone gives "TQ==", 4D 61 gives "TWE=".
    const std::uint32_t n = (bytes[i] << 16) | (left == 2 ? bytes[i + 1] << 8 : 0);
    text += kAlphabet[(n >> 18) & 63];
    text += kAlphabet[(n >> 12) & 63];
    text += left == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

}  // namespace zorvan
