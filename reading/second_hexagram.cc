// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/cp437.h"
#include "reading/digits.h"
#include "reading/hexagram_lookup.h"
#include "reading/hexagram_texts.h"
#include "reading/key_prompts.h"
#include "reading/screen_parts.h"
#include "reading/screens.h"
#include "screens/running_text.h"

namespace zorvan {

void ShowSecondHexagram(ReadingState& state) {
  Console& console = state.console;
  LookupHexagram(state, state.second_value);
  PrintScreenHeading(state, HeadingKind::kTraitement);
  ShowHexagramTexts(state);

  // The figure of MutatedDigits as received, over whatever the texts left on these rows.
  DrawFigureLines(state, state.record.MutatedDigits);
  console.Locate(22, 30);
  console.PrintText("«"_cp437, End::kStay);
  console.PrintText(state.first_name, End::kStay);
  console.PrintText("» ="_cp437, End::kStay);
  console.PrintText(state.second_name, End::kNewline);
  BlankLines(console, 1);

  WaitKeyPrompt(state);
  state.second_number = state.number;
}

}  // namespace zorvan
