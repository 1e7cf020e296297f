// SPDX-License-Identifier: GPL-3.0-or-later
// The short sound that announces each trigram on the title screen.
#pragma once

#include <string_view>

#include "reading/reading_state.h"

namespace zorvan {

struct TrigramCue {
  float freq_hz;
  std::string_view notes;
};

// The cue of a trigram value; a value other than 0 to 6 takes the cue of 7.
TrigramCue TrigramCueOf(float t);

// A click at the cue's pitch, then its note.
void PlayTrigramCue(ReadingState& state, float t);

}  // namespace zorvan
