// SPDX-License-Identifier: GPL-3.0-or-later
#include "construction/line_entry.h"

#include <array>
#include <string>

#include "console/cp437.h"
#include "console/text_helpers.h"
#include "screens/figure.h"
#include "screens/running_text.h"

namespace zorvan {

namespace {

// Runs the screen on which a hexagram is typed in, one line at a time from the bottom up.
// ShowConstructionHeading prepares the screen, EnterSixLines fills the record and draws the
// figure, and CloseLineEntry replaces the messages and waits for a key; they are called in that
// order. ReadLineEntry alone decides which entries are accepted.
constexpr int kBlue = 1;

constexpr int kMessageRow = 12;
constexpr int kPromptRow = 13;
constexpr int kPromptColumn = 25;
constexpr int kEntryColumn = 42;
constexpr int kKeyWaitRow = 23;
constexpr int kKeyWaitColumn = 20;

void Prompt(Console& console, float n) {
  console.Locate(kPromptRow, kPromptColumn);
  console.PrintText("════► TRAIT N°"_cp437, End::kStay);
  console.PrintNumber(n, End::kStay);
  console.PrintText(" :  ", End::kNewline);
}

}  // namespace

// The whole entry must match, so "11", "1 " and an empty entry give nullopt. Small i and o yield
// the same codes as the capitals.
std::optional<LineEntry> ReadLineEntry(std::string_view entry) {
  static constexpr std::array<std::pair<std::string_view, LineEntry>, 6> kEntries = {{
      {"I", {'I', '0', '1', true}},
      {"i", {'I', '0', '1', true}},
      {"1", {'1', '1', '1', true}},
      {"0", {'0', '0', '0', false}},
      {"O", {'O', '1', '0', false}},
      {"o", {'O', '1', '0', false}},
  }};
  for (const auto& [typed, line] : kEntries) {
    if (entry == typed) return line;
  }
  return std::nullopt;
}

void ShowConstructionHeading(Console& console) {
  console.SetScreenMode(0);
  // The colour comes before the clearing, which fills the screen with the colours in force.
  console.SetColor(std::nullopt, kBlue);
  console.ClearScreen();
  console.Locate(2, 1);
  Say(console, "Construction de Bas en Haut des traits 1 à 6 de votre hexagramme"_cp437);
  Say(console, Rule(64));
  console.PrintText("", End::kNewline);
  Say(console, "SÉLECTIONNEZ au clavier :"_cp437);
  Say(console, "«0» pour un trait YIN ; «1» pour un trait YANG ;"_cp437);
  Say(console, "«O» pour un trait YIN MUABLE ; «I» pour un trait YANG MUABLE"_cp437);
  Say(console, " VALIDEZ (touche ENTRÉE)"_cp437);
}

void EnterSixLines(Console& console, HandoverRecord& record) {
  std::string entry;
  for (float n = 1; n <= 6;) {
    Prompt(console, n);
    console.Locate(kPromptRow, kEntryColumn);
    entry = console.InputItem("");
    // Printed after every attempt; it covers an earlier error message of the same length.
    console.Locate(kMessageRow, 1);
    console.PrintText("                                ENCORE !...               "_cp437,
                      End::kNewline);
    const std::optional<LineEntry> line = ReadLineEntry(entry);
    if (!line) {
      console.Locate(kMessageRow, 1);
      console.PrintText("Erreur; «01IOio» seuls permis: recommencez pour ce trait !"_cp437,
                        End::kNewline);
      // n has not moved, so the same line is asked for again and the record is unchanged.
      continue;
    }
    record.LineCodes += line->code;
    record.MutatedDigits += line->mutated;
    record.PrimaryDigits += line->primary;
    ShowFigureLine(console, n, line->yang ? Bar::kYang : Bar::kYin);
    n = n + 1;
  }
}

void CloseLineEntry(Console& console) {
  // Overwrites the message left on this row by the sixth entry.
  console.Locate(kMessageRow, 1);
  Say(console, "                   Voici construit votre hexagramme.        "_cp437);
  console.Locate(kPromptRow, 1);
  Say(console, "                   ────────────────────────────────      "_cp437);
  // WaitAnyKey prints where the cursor stands, so the cursor is placed first.
  console.Locate(kKeyWaitRow, kKeyWaitColumn);
  WaitAnyKey(console);
}

}  // namespace zorvan
