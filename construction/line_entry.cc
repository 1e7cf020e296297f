// SPDX-License-Identifier: GPL-3.0-or-later
#include "construction/line_entry.h"

#include <array>
#include <string>

#include "console/cp437.h"
#include "console/text_helpers.h"

namespace zorvan {

namespace {

constexpr float kWidth = 70;
constexpr float kColumn = 5;
constexpr int kBlue = 1;

constexpr int kMessageRow = 12;
constexpr int kPromptRow = 13;
constexpr int kPromptColumn = 25;
constexpr int kEntryColumn = 42;
constexpr int kNumberColumn = 20;
constexpr int kBarColumn = 30;
constexpr int kKeyWaitRow = 23;
constexpr int kKeyWaitColumn = 20;

// Line N stands on row 21 - N: line 1 on row 20, line 6 on row 15.
int RowOfLine(float n) { return 21 - static_cast<int>(n); }

void Prompt(Console& console, float n) {
  console.Locate(kPromptRow, kPromptColumn);
  console.PrintText("════► TRAIT N°"_cp437, End::kStay);
  console.PrintNumber(n, End::kStay);
  console.PrintText(" :  ", End::kNewline);
}

void DrawLine(Console& console, float n, bool yang) {
  console.Locate(RowOfLine(n), kNumberColumn);
  console.PrintNumber(n, End::kNewline);
  console.Locate(RowOfLine(n), kBarColumn);
  if (yang) {
    PrintYangBar(console);
  } else {
    PrintYinBar(console);
  }
}

}  // namespace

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
  console.SetColor(std::nullopt, kBlue);
  console.ClearScreen();
  console.Locate(2, 1);
  PrintWrapped(console, "Construction de Bas en Haut des traits 1 à 6 de votre hexagramme"_cp437,
               kWidth, kColumn);
  PrintWrapped(console, std::string(64, '\xC4'), kWidth, kColumn);
  console.PrintText("", End::kNewline);
  PrintWrapped(console, "SÉLECTIONNEZ au clavier :"_cp437, kWidth, kColumn);
  PrintWrapped(console, "«0» pour un trait YIN ; «1» pour un trait YANG ;"_cp437, kWidth, kColumn);
  PrintWrapped(console, "«O» pour un trait YIN MUABLE ; «I» pour un trait YANG MUABLE"_cp437,
               kWidth, kColumn);
  PrintWrapped(console, " VALIDEZ (touche ENTRÉE)"_cp437, kWidth, kColumn);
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
      continue;
    }
    record.LineCodes += line->code;
    record.MutatedDigits += line->mutated;
    record.PrimaryDigits += line->primary;
    DrawLine(console, n, line->yang);
    n = n + 1;
  }
}

void CloseLineEntry(Console& console) {
  console.Locate(kMessageRow, 1);
  PrintWrapped(console, "                   Voici construit votre hexagramme.        "_cp437,
               kWidth, kColumn);
  console.Locate(kPromptRow, 1);
  PrintWrapped(console, "                   ────────────────────────────────      "_cp437, kWidth,
               kColumn);
  console.Locate(kKeyWaitRow, kKeyWaitColumn);
  WaitAnyKey(console);
}

}  // namespace zorvan
