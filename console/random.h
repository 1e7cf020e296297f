// SPDX-License-Identifier: GPL-3.0-or-later
// The console's random generator: a 24-bit linear congruential sequence,
// x = (x * 16598013 + 12820163) mod 2^24 from x = 327680, each draw x / 2^24.
#pragma once

#include <cstdint>

namespace zorvan {

class RandomSource {
 public:
  // Restarts from a real: the high 32 bits m of its double, folded as m ^ (m >> 16), give the
  // upper 16 bits of the 24-bit state; its low byte stays.
  void Seed(double seed);
  // The next draw, uniform in [0, 1).
  float Next();
  std::uint32_t state() const { return state_; }

 private:
  static constexpr std::uint32_t kStart = 327680;
  std::uint32_t state_ = kStart;
};

}  // namespace zorvan
