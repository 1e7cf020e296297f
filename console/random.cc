// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/random.h"

#include <bit>

namespace zorvan {

namespace {

// Advances one 24-bit state per draw; seeding replaces just its upper 16 bits, so earlier draws
// still shape what follows.
constexpr std::uint64_t kMultiplier = 16598013;
constexpr std::uint64_t kIncrement = 12820163;
constexpr std::uint32_t kMask = 0xFFFFFF;

}  // namespace

void RandomSource::Seed(double seed) {
  std::uint32_t m = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(seed) >> 32);
  m ^= m >> 16;
  state_ = ((m & 0xFFFF) << 8) | (state_ & 0xFF);
}

float RandomSource::Next() {
  state_ = static_cast<std::uint32_t>((state_ * kMultiplier + kIncrement) & kMask);
  // A 24-bit integer fits a float exactly, so the largest state, 16777215, still gives less than
  // 1.
  return static_cast<float>(state_) / static_cast<float>(1 << 24);
}

}  // namespace zorvan
