// SPDX-License-Identifier: GPL-3.0-or-later
// The screens of a reading, in the order the driver shows them. Each reads and writes the
// reading's state and ends with its key wait.
#pragma once

#include "reading/reading_state.h"

namespace zorvan {

// The title and the two trigrams of the primary hexagram, with their cues and partners.
void ShowTitleAndTrigrams(ReadingState& state);
// The trigrams' Chinese characters and etymology, on the graphics screen; ends in text mode.
void ShowTrigramCharacters(ReadingState& state);
// The primary hexagram's texts and figure (DIAGNOSTIC).
void ShowPrimaryHexagram(ReadingState& state);
// The texts of the mutable lines that take effect and the marked figure (PRÉVENTION).
void ShowMutableLines(ReadingState& state);
// The hexagram of the trigrams' Earlier-Heaven partners (ETIOLOGIE).
void ShowEarlierHeaven(ReadingState& state);
// The hexagram of the primary's inner lines (PROGNOSTIC).
void ShowNuclearHexagram(ReadingState& state);
// The hexagram of MutatedDigits (TRAITEMENT).
void ShowSecondHexagram(ReadingState& state);
// The summary of the cast.
void ShowSummary(ReadingState& state);
// The four character screens: primary, nuclear, Earlier Heaven, second.
void ShowHexagramCharacters(ReadingState& state);

// The reading from the title screen to the hand-over to the menu, once the program's own
// start-up has loaded the fonts and prepared the screen.
[[noreturn]] void RunReading(ReadingState& state);

}  // namespace zorvan
