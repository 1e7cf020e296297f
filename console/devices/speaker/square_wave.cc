// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/speaker/square_wave.h"

#include <algorithm>
#include <cmath>

namespace zorvan {

// Append adds stretches at the back of a queue and Fill uses them up from the front, writing
// square-wave samples or zeros. Throughout, queued_ equals the sum of the samples left in the
// queue. Nothing here locks, so callers on different threads must serialise their calls.
void SquareWave::Append(double freq_hz, double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return;
  // At 44100 Hz, 0.00001 s is 0.441 sample: two such calls queue nothing, the third reaches 1.323,
  // queues one and carries 0.323.
  const double exact = seconds * sample_rate_ + carried_;
  const auto samples = static_cast<std::int64_t>(std::floor(exact));
  carried_ = exact - static_cast<double>(samples);
  if (samples == 0) return;
  const bool audible =
      std::isfinite(freq_hz) && freq_hz >= kLowestAudibleHz && freq_hz < sample_rate_ / 2.0;
  queue_.push_back({audible ? freq_hz : 0.0, samples});
  queued_ += samples;
}

void SquareWave::Fill(std::span<std::int16_t> out) {
  std::size_t done = 0;
  while (done < out.size() && !queue_.empty()) {
    Stretch& stretch = queue_.front();
    if (!started_) {
      // Each note starts at the beginning of its period, as the speaker's timer restarts.
      phase_ = 0;
      started_ = true;
    }
    const auto count =
        static_cast<std::size_t>(std::min<std::int64_t>(stretch.samples, out.size() - done));
    if (stretch.freq_hz == 0) {
      std::fill_n(out.begin() + done, count, std::int16_t{0});
    } else {
      const double step = stretch.freq_hz / sample_rate_;
      for (std::size_t i = 0; i < count; ++i) {
        out[done + i] =
            phase_ < 0.5 ? kSpeakerAmplitude : static_cast<std::int16_t>(-kSpeakerAmplitude);
        phase_ += step;
        // Append keeps frequencies under half the sample rate, so step is below 0.5 and one
        // subtraction suffices.
        if (phase_ >= 1) phase_ -= 1;
      }
    }
    done += count;
    stretch.samples -= static_cast<std::int64_t>(count);
    queued_ -= static_cast<std::int64_t>(count);
    if (stretch.samples == 0) {
      queue_.pop_front();
      started_ = false;
    }
  }
  std::fill(out.begin() + done, out.end(), std::int16_t{0});
}

void SquareWave::Clear() {
  queue_.clear();
  queued_ = 0;
  started_ = false;
}

}  // namespace zorvan
