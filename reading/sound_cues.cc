// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/sound_cues.h"

#include <array>

namespace zorvan {

// Maps a trigram value to a pitch and a note string, which PlayTrigramCue sounds in turn. Values
// are compared as floats with 0 to 6, so 3 gives 659 Hz while 2.5 falls through to the last entry,
// 587 Hz.
TrigramCue TrigramCueOf(float t) {
  static constexpr std::array<TrigramCue, 8> kCues = {{
      {523, "O0L2CP1"},
      {880, "O0L2AP1"},
      {880, "O0L2AP1"},
      {659, "O0L2EP1"},
      {659, "O0L2EP1"},
      {784, "O0L2GP1"},
      {587, "O0L2DP1"},
      {587, "O0L2DP1"},
  }};
  for (int value = 0; value <= 6; ++value) {
    if (t == static_cast<float>(value)) return kCues[value];
  }
  return kCues[7];
}

void PlayTrigramCue(ReadingState& state, float t) {
  const TrigramCue cue = TrigramCueOf(t);
  state.console.PlayTone(cue.freq_hz, 0);
  state.console.PlayNotes(cue.notes);
}

}  // namespace zorvan
