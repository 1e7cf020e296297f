// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker's sound: a queue of square-wave stretches (a frequency, or a rest) turned into
// 16-bit samples as the audio output asks for them. Lengths are counted in samples with the
// fractions carried from one stretch to the next, so that a long tune keeps its time exactly.
#pragma once

#include <cstdint>
#include <deque>
#include <span>

namespace zorvan {

inline constexpr int kSpeakerSampleRate = 44100;
// Loud enough to hear, soft enough beside other sound: a fifth of full scale.
inline constexpr std::int16_t kSpeakerAmplitude = 6500;
// Frequencies the speaker cannot sound (below hearing, or above half the sample rate) are
// silence, as a rest is.
inline constexpr double kLowestAudibleHz = 20;

class SquareWave {
 public:
  explicit SquareWave(int sample_rate = kSpeakerSampleRate) : sample_rate_(sample_rate) {}

  // A stretch of freq_hz (0 for silence) lasting seconds, after those already queued.
  void Append(double freq_hz, double seconds);
  // The next out.size() samples; silence once the queue is empty.
  void Fill(std::span<std::int16_t> out);
  void Clear();

  // Samples still to come from the queue.
  std::int64_t queued_samples() const { return queued_; }
  int sample_rate() const { return sample_rate_; }

 private:
  struct Stretch {
    double freq_hz;
    std::int64_t samples;
  };

  int sample_rate_;
  std::deque<Stretch> queue_;
  std::int64_t queued_ = 0;
  double carried_ = 0;  // the fraction of a sample the stretches so far left over
  double phase_ = 0;    // within the current stretch's period, 0 to 1
  bool started_ = false;
};

}  // namespace zorvan
