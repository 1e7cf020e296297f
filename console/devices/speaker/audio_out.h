// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's audio output for the speaker: SDL audio (no video) playing a SquareWave from
// its own thread. Nothing of SDL shows here.
#pragma once

#include <memory>
#include <string>

namespace zorvan {

class AudioOut {
 public:
  // The default audio device, or nothing with *error saying why it could not be opened.
  static std::unique_ptr<AudioOut> Open(std::string* error);
  virtual ~AudioOut() = default;

  // A stretch of freq_hz (0 for silence) after what is queued.
  virtual void Append(double freq_hz, double seconds) = 0;
  // Drops what is queued: silence from the next samples on.
  virtual void Clear() = 0;
  // True while queued sound has not yet gone to the device.
  virtual bool Sounding() = 0;
};

}  // namespace zorvan
