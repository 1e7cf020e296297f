// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/digits.h"
#include "reading/hexagram_lookup.h"
#include "reading/hexagram_texts.h"
#include "reading/key_prompts.h"
#include "reading/screen_parts.h"
#include "reading/screens.h"

namespace zorvan {

// Derives the nuclear hexagram from the primary digits and shows it. LookupHexagram comes first
// because the texts are read at the index it sets.
void ShowNuclearHexagram(ReadingState& state) {
  Console& console = state.console;
  state.nuclear_digits = NuclearDigits(state.record.PrimaryDigits);
  LookupHexagram(state, BinaryValue(state.nuclear_digits));
  console.Locate(1, 1);
  PrintScreenHeading(state, HeadingKind::kPrognostic);
  ShowHexagramTexts(state);
  DrawHexagramFigure(state, state.nuclear_digits);
  // Copied now for the character screens: ShowSecondHexagram's texts overwrite state.number.
  state.nuclear_number = state.number;
  WaitKeyPrompt(state);
  console.ClearScreen();
  console.Locate(1, 1);
}

}  // namespace zorvan
