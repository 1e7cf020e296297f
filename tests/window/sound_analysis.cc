// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/sound_analysis.h"

#include <fstream>

namespace zorvan {

// Turns a raw recording into samples, then into stretches whose start, length and pitch can be
// compared with what was played. Zero samples separate the stretches, so a wave touching 0 would
// be cut in two there. A file that cannot be opened gives no samples, and so no stretches.
std::vector<std::int16_t> ReadRawSamples(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Low byte first: 0x64, 0x19 give 6500. Without the unsigned casts a byte from 0x80 up would
    // spread its sign over the other.
    samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                           static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  }
  return samples;
}

std::vector<Stretch> SoundingStretches(const std::vector<std::int16_t>& samples, int rate) {
  std::vector<Stretch> stretches;
  std::size_t i = 0;
  while (i < samples.size()) {
    if (samples[i] == 0) {
      ++i;
      continue;
    }
    Stretch stretch;
    stretch.start = static_cast<std::int64_t>(i);
    // The pitch from the first sign change to the last: whole half periods between them.
    std::int64_t first_change = -1;
    std::int64_t last_change = -1;
    std::int64_t changes = 0;
    for (; i < samples.size() && samples[i] != 0; ++i) {
      if (i > static_cast<std::size_t>(stretch.start) && (samples[i] > 0) != (samples[i - 1] > 0)) {
        if (first_change < 0) first_change = static_cast<std::int64_t>(i);
        last_change = static_cast<std::int64_t>(i);
        ++changes;
      }
    }
    stretch.length = static_cast<std::int64_t>(i) - stretch.start;
    // Fewer than two changes leave the pitch 0. At rate 1000, changes at 5, 10 and 15 give 2 / 2.0
    // * 1000 / 10 = 100 Hz.
    if (changes >= 2 && last_change > first_change) {
      stretch.freq_hz =
          (changes - 1) / 2.0 * rate / static_cast<double>(last_change - first_change);
    }
    stretches.push_back(stretch);
  }
  return stretches;
}

}  // namespace zorvan
