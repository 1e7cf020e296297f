// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/hexagram_lookup.h"

#include "console/cp437.h"
#include "console/text_helpers.h"
#include "reading/data_lookup.h"
#include "reading/digits.h"
#include "screens/figure.h"

namespace zorvan {

// Finds a hexagram's record by its value and draws six-line figures. The lookup leaves its result
// in the state, while the drawing methods take the digits as an argument.
void LookupHexagram(ReadingState& state, double v) {
  DataLookup lookup(state, "3330.Dat");
  float counter = 1;
  float key = 0;
  while (counter <= 64 && !lookup.AtEnd()) {
    lookup.Read(key);
    lookup.Read(state.PageNumber);
    // Leaving before the count goes up keeps counter at the matching record: value 0 looks for key
    // 1. Without a match in 64 records it ends at 65.
    if (key == v + 1) break;
    counter += 1;
  }
  state.HexagramIndex = counter;
  lookup.Close();
}

void PrintLineBar(ReadingState& state, float k, bool yang) {
  Console& console = state.console;
  console.PrintText("Tr.", End::kStay);
  console.PrintNumber(k, End::kStay);
  PrintBar(console, yang ? Bar::kYang : Bar::kYin);
}

void DrawFigureLines(ReadingState& state, std::string_view digits) {
  for (int k = 6; k >= 1; --k) {
    state.console.Locate(FigureRow(static_cast<float>(k)), 30);
    // Character k is line k, as the digits run from the bottom up. CharacterAt gives 0 past the
    // end, so a short text draws yin there.
    PrintLineBar(state, static_cast<float>(k), CharacterAt(digits, k) == '1');
  }
}

void DrawHexagramFigure(ReadingState& state, std::string_view digits) {
  Console& console = state.console;
  DrawFigureLines(state, digits);
  console.Locate(22, 30);
  console.PrintText("Hex: «"_cp437, End::kStay);
  // The names are those in the state at the time of the call, not derived from digits, so they
  // must be set for this hexagram beforehand.
  console.PrintText(state.first_name, End::kStay);
  console.PrintText("»  "_cp437, End::kStay);
  console.PrintText(state.second_name, End::kNewline);
}

}  // namespace zorvan
