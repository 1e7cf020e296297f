// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/cp437.h"
#include "console/text_helpers.h"
#include "reading/digits.h"
#include "reading/hexagram_lookup.h"
#include "reading/hexagram_texts.h"
#include "reading/key_prompts.h"
#include "reading/screen_parts.h"
#include "reading/screens.h"
#include "screens/running_text.h"

namespace zorvan {

void ShowEarlierHeaven(ReadingState& state) {
  Console& console = state.console;
  state.earlier_heaven_digits = EarlierHeavenDigits(state.lower.partner, state.upper.partner);
  LookupHexagram(state, BinaryValue(state.earlier_heaven_digits));

  // A title of its own, its rule at column 1 where the headings put theirs at column 5.
  console.Locate(1, 1);
  PrintWrapped(console,
               "CIEL ANTÉRIEUR du «premier» hexagramme ; origine causale (ETIOLOGIE):"_cp437, 70,
               5);
  console.PrintText(Rule(68), End::kNewline);

  ShowHexagramTexts(state);
  DrawHexagramFigure(state, state.earlier_heaven_digits);
  WaitKeyPrompt(state);
  console.ClearScreen();
  state.earlier_heaven_number = state.number;
}

}  // namespace zorvan
