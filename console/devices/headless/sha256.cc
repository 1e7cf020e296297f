// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/headless/sha256.h"

#include <nettle/sha2.h>

#include <algorithm>
#include <cstring>

namespace zorvan {
namespace {

// Computes SHA-256 digests through nettle and spells them in hex. Each digest starts, feeds and
// finishes a context local to its call, so calls share no state. For colour indices a scan first
// decides whether the bytes can be hashed in place or must go through a stack buffer that keeps
// their low four bits; both routes give the same digest.
std::string Hex(const std::array<std::uint8_t, 32>& digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex(64, '0');
  for (std::size_t i = 0; i < digest.size(); ++i) {
    hex[2 * i] = kHex[digest[i] >> 4];
    hex[2 * i + 1] = kHex[digest[i] & 15];
  }
  return hex;
}

std::array<std::uint8_t, 32> Digest(sha256_ctx& context) {
  std::array<std::uint8_t, 32> digest{};
  sha256_digest(&context, digest.size(), digest.data());
  return digest;
}

// True when every byte is already below 16.
bool AllBelowSixteen(std::span<const std::uint8_t> bytes) {
  // ORing only adds bits, so a high nibble set in one byte survives to the end: 0x0F | 0x10 =
  // 0x1F, which the mask catches. An empty span gives true.
  std::uint64_t high = 0;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    high |= word;
  }
  for (; i < bytes.size(); ++i) high |= bytes[i];
  return (high & 0xF0F0F0F0F0F0F0F0ULL) == 0;
}

}  // namespace

std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> data) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, data.size(), data.data());
  return Digest(context);
}

std::string Sha256Hex(std::span<const std::uint8_t> data) { return Hex(Sha256(data)); }

std::string Sha256HexOfIndices(std::span<const std::uint8_t> indices) {
  if (AllBelowSixteen(indices)) return Sha256Hex(indices);
  sha256_ctx context;
  sha256_init(&context);
  // Hashing block by block gives the same digest as one update over the whole, without a copy of
  // the plane.
  std::uint8_t masked[4096];
  while (!indices.empty()) {
    const std::size_t n = std::min(indices.size(), sizeof masked);
    for (std::size_t i = 0; i < n; ++i) masked[i] = indices[i] & 15;
    sha256_update(&context, n, masked);
    indices = indices.subspan(n);
  }
  return Hex(Digest(context));
}

}  // namespace zorvan
