// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal console's sound: the speaker on the machine's audio where the suite is built
// with it and an audio device opens, else silence. Either way the music keeps its time:
// foreground music returns once it would have sounded, background music plays on behind.
#pragma once

#include <functional>
#include <memory>

#include "console/devices/device.h"

namespace zorvan {

enum class TerminalSound { kOn, kMuted };

// What the device does while foreground sound plays: keep its screen and keys alive for at
// most `seconds` (it is called again until the sound is over). It may throw to end the run.
using TerminalWait = std::function<void(double seconds)>;

class TerminalSpeaker {
 public:
  virtual ~TerminalSpeaker() = default;
  virtual void Play(const Music& music, const TerminalWait& wait) = 0;
  // A tone of ticks clock ticks (1/18.2 s).
  virtual void PlayTone(double freq_hz, double ticks, const TerminalWait& wait) = 0;
};

std::unique_ptr<TerminalSpeaker> MakeTerminalSpeaker(TerminalSound sound);

}  // namespace zorvan
