// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/sha256.h"

#include <nettle/sha2.h>

namespace zorvan {

std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> data) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, data.size(), data.data());
  std::array<std::uint8_t, 32> digest{};
  sha256_digest(&context, digest.size(), digest.data());
  return digest;
}

std::string Sha256Hex(std::span<const std::uint8_t> data) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(64);
  for (const std::uint8_t byte : Sha256(data)) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

}  // namespace zorvan
