// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/mutable_lines.h"

#include <string>

#include "console/cp437.h"
#include "console/numbers.h"
#include "console/text_helpers.h"
#include "reading/data_lookup.h"
#include "reading/digits.h"
#include "reading/hexagram_lookup.h"
#include "reading/key_prompts.h"
#include "reading/screen_parts.h"
#include "reading/screens.h"
#include "screens/figure.h"
#include "screens/running_text.h"

namespace zorvan {

// Decides which mutable lines count, reads their texts and draws the figure that marks them.
// IsLineEffective is the one rule behind both the texts and the blinking bars, so the two agree on
// which lines take effect. ShowMutableLines reads and prints the six texts first, keeping each in
// the state, then draws the figure and waits for a key. It works on the current hexagram, so
// HexagramIndex and the names must still be the primary's when it runs.
bool IsLineEffective(const HandoverRecord& record, float p) {
  if (record.MethodFlag == 0) return true;
  if (record.MethodFlag == 1 && p == record.EffectiveLine) return true;
  return record.MutableCount > 2 && p != record.EffectiveLine && record.SoleLineFlag != 1;
}

namespace {

constexpr std::string_view kLineTextFiles[6] = {"4950.dat", "4960.Dat", "4970.Dat",
                                                "4980.Dat", "4990.Dat", "5000.Dat"};

char CodeAt(const ReadingState& state, int p) { return CharacterAt(state.record.LineCodes, p); }

bool IsMutable(char code) { return code == 'I' || code == 'O'; }

std::string LineText(char code, int p, const std::string& text) {
  // Every code but 'O' is worded as yang, so callers must pass a mutable code only.
  const std::string opening =
      code == 'O' ? "Un Yin mutable (un SIX) en " : "Un Yang mutable (un NEUF) en ";
  return opening + NumberToText(static_cast<float>(p)) + " = " + text + " ";
}

}  // namespace

std::string EffectiveLineText(ReadingState& state, int p) {
  DataLookup lookup(state, kLineTextFiles[p - 1]);
  float k = 1;
  std::string effective;
  std::string text;
  while (!lookup.AtEnd()) {
    lookup.Read(text);
    // A mutable line stops at its record whether or not it takes effect. A fixed line never meets
    // this test: its file is read to the end and the result stays empty.
    if (k == state.HexagramIndex && IsMutable(CodeAt(state, p))) {
      if (IsLineEffective(state.record, static_cast<float>(p))) {
        effective = LineText(CodeAt(state, p), p, text);
      }
      break;
    }
    k += 1;
  }
  lookup.Close();
  return effective;
}

namespace {

// Prints the line's text when the line is mutable and takes effect, and keeps what was printed.
void ReadLineText(ReadingState& state, int p) {
  const std::string printed = EffectiveLineText(state, p);
  if (!printed.empty()) Say(state.console, printed);
  // The text is stored even when empty, so the entry always matches what this screen printed.
  MutableLineText(state, p) = printed;
}

// A mutable line of the figure: blinking, with an arrow to the bar it becomes, when it takes
// effect; in the current colour as an unchanging line otherwise.
void PrintMutableLine(ReadingState& state, int p, char code) {
  Console& console = state.console;
  const Bar bar = BarOfCode(code);
  const Bar mutated = bar == Bar::kYang ? Bar::kYin : Bar::kYang;
  if (IsLineEffective(state.record, static_cast<float>(p))) {
    console.SetColor(21);
    console.PrintText("Tr.", End::kStay);
    console.PrintNumber(static_cast<float>(p), End::kStay);
    console.PrintText(" " + BarBlocks(bar), End::kStay);
    console.PrintText("   →  "_cp437 + BarBlocks(mutated) + " ( Mutation )", End::kNewline);
  } else {
    console.PrintText("Tr.", End::kStay);
    console.PrintNumber(static_cast<float>(p), End::kStay);
    console.PrintText(" " + BarBlocks(bar) + " ( Trait immuable )", End::kNewline);
  }
  // Both branches come through here, so the blinking colour does not run on into the next row.
  console.SetColor(7);
}

void DrawMarkedFigure(ReadingState& state) {
  Console& console = state.console;
  BlankLines(console, 1);
  for (int p = 6; p >= 1; --p) {
    console.Locate(std::nullopt, 30);
    const char code = CodeAt(state, p);
    if (code == '1' || code == '0') {
      PrintLineBar(state, static_cast<float>(p), code == '1');
    } else if (IsMutable(code)) {
      PrintMutableLine(state, p, code);
    }
    // Any other code prints nothing and leaves the row open for the next line.
  }
  BlankLines(console, 1);
  console.Locate(std::nullopt, 20);
  console.PrintText(
      "↨ Hex: «"_cp437 + state.first_name + "»:«"_cp437 + state.second_name + " » "_cp437,
      End::kNewline);
}

}  // namespace

void ShowMutableLines(ReadingState& state) {
  PrintScreenHeading(state, HeadingKind::kPrevention);
  BlankLines(state.console, 1);
  for (int p = 1; p <= 6; ++p) ReadLineText(state, p);
  DrawMarkedFigure(state);
  WaitKeyPrompt(state);
}

}  // namespace zorvan
