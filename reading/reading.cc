// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/cp437.h"
#include "console/numbers.h"
#include "reading/digits.h"
#include "reading/hexagram_lookup.h"
#include "reading/screens.h"

namespace zorvan {

// Runs the screens of a reading in a fixed order over one shared state, then hands over to the
// menu program. The state holds a single current hexagram that later lookups replace, so the
// primary's number and summary are copied out before the other hexagrams are shown.
void RunReading(ReadingState& state) {
  Console& console = state.console;

  ShowTitleAndTrigrams(state);

  ShowTrigramCharacters(state);
  console.Locate(1, 1);

  state.primary_value = BinaryValue(state.record.PrimaryDigits);
  state.second_value = BinaryValue(state.record.MutatedDigits);
  LookupHexagram(state, state.primary_value);
  ShowPrimaryHexagram(state);

  console.ClearScreen();
  ShowMutableLines(state);
  // The current hexagram is still the primary one.
  state.primary_summary = NumberToText(state.number) + " «"_cp437 + state.first_name + ", " +
                          state.second_name + "», "_cp437 + "p. " + NumberToText(state.PageNumber);
  state.primary_number = state.number;

  ShowEarlierHeaven(state);
  ShowNuclearHexagram(state);
  ShowSecondHexagram(state);
  // Must follow ShowSecondHexagram: the summary prints the current hexagram as the mutated one.
  ShowSummary(state);

  console.ClearScreen();
  console.SetScreenMode(kGraphicsMode);
  ShowHexagramCharacters(state);

  console.ClearScreen();
  console.HandOver("MELUSOR", Keep::kNo);
}

}  // namespace zorvan
