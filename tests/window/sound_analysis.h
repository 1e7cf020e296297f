// SPDX-License-Identifier: GPL-3.0-or-later
// What a recording of the speaker holds: its sounding stretches (the square wave is never 0,
// silence is all 0), each with where it starts, how long it lasts and its pitch.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zorvan {

struct Stretch {
  std::int64_t start = 0;  // in samples
  std::int64_t length = 0;
  double freq_hz = 0;  // from the wave's sign changes
};

// The 16-bit mono samples of a raw recording (host byte order).
std::vector<std::int16_t> ReadRawSamples(const std::filesystem::path& path);
std::vector<Stretch> SoundingStretches(const std::vector<std::int16_t>& samples, int rate);

}  // namespace zorvan
