// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/cp437.h"
#include "reading/digits.h"
#include "reading/hexagram_lookup.h"
#include "reading/key_prompts.h"
#include "reading/screen_parts.h"
#include "reading/screens.h"
#include "reading/sound_cues.h"
#include "reading/trigram_lookup.h"
#include "screens/running_text.h"

namespace zorvan {

namespace {

// The three lines of one trigram, top line first from first_row at column 25, its legend on
// the row below, and its partner.
void ShowTrigram(ReadingState& state, Trigram& trigram, int bottom_line, int first_row) {
  Console& console = state.console;
  const std::string& digits = state.record.PrimaryDigits;
  // Takes three digits from bottom_line up, the lowest line weighing most: with PrimaryDigits
  // "110010" the lower trigram is "110", value 6, and the upper is "010", value 2.
  trigram.value = static_cast<float>(BinaryValue(Characters(digits, bottom_line, 3)));
  const TrigramRecord found = LookupTrigram(state, trigram.value);
  // Leaves the letters empty and text_record and partner at 0; no cue sounds and no bar is drawn.
  if (!found.found) return;

  PlayTrigramCue(state, trigram.value);
  const TrigramGlyphs glyphs = TrigramGlyphLetters(trigram.value);
  // Kept in the state for the later screens, which do not look the trigram up again here.
  trigram.letter1 = glyphs.letter1;
  trigram.letter2 = glyphs.letter2;
  trigram.text_record = glyphs.text_record;

  int row = first_row;
  for (int k = bottom_line + 2; k >= bottom_line; --k, ++row) {
    console.Locate(row, 25);
    PrintLineBar(state, static_cast<float>(k), CharacterAt(digits, k) == '1');
  }
  console.Locate(row, 28);
  console.PrintText("(", End::kStay);
  console.PrintText("↑"_cp437, End::kStay);
  console.PrintText(") Trigramme «N°"_cp437, End::kStay);
  console.PrintNumber(found.number, End::kStay);
  console.PrintText("»:"_cp437, End::kStay);
  console.PrintText(found.name, End::kNewline);

  // Comes last, so an unusable partner record ends the run with this trigram already drawn.
  trigram.partner = FindPartnerTrigram(state, trigram.value);
}

}  // namespace

// Fills state.upper and state.lower as it draws them, so it must run before any screen that uses
// the trigrams.
void ShowTitleAndTrigrams(ReadingState& state) {
  Console& console = state.console;
  console.ClearScreen();
  console.Locate(1, 25);
  console.PrintText("L'ORACLE DU ZORVAN", End::kNewline);
  console.Locate(std::nullopt, 25);
  console.PrintText(Rule(18), End::kNewline);
  BlankLines(console, 3);
  console.PrintText("   L'hexagramme est composé des deux trigrammes suivants :"_cp437,
                    End::kNewline);

  ShowTrigram(state, state.upper, 4, 10);
  ShowTrigram(state, state.lower, 1, 17);
  WaitKeyPrompt(state);
}

}  // namespace zorvan
