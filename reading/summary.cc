// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/cp437.h"
#include "console/numbers.h"
#include "console/text_helpers.h"
#include "reading/key_prompts.h"
#include "reading/screen_parts.h"
#include "reading/screens.h"

namespace zorvan {

namespace {

// Why no line changes when the number of change pointed to a fixed line.
void PrintNoEffectiveLineExplanation(ReadingState& state) {
  Console& console = state.console;
  PrintEmptyLine(console);
  console.PrintText("   ( Selon la méthode numérologique de Tessaval,"_cp437, End::kNewline);
  console.PrintText("     le «nombre du changement», égal à "_cp437, End::kStay);
  console.PrintNumber(state.record.ChangeNumber, End::kStay);
  console.PrintText(",", End::kNewline);
  console.PrintText("     pointe sur la position d'un trait immuable,", End::kNewline);
  console.PrintText("     de plus les traits immuables sont majoritaires ;", End::kNewline);
  console.PrintText("     au nombre de ", End::kStay);
  console.PrintNumber(6 - state.record.MutableCount, End::kStay);
  console.PrintText(" ; DONC aucun", End::kNewline);
  console.PrintText("     trait mutable n'est EFFECTIF ! )", End::kNewline);
}

}  // namespace

void ShowSummary(ReadingState& state) {
  Console& console = state.console;
  const HandoverRecord& record = state.record;

  PrintWrapped(console, "« RÉSUMÉ du TIRAGE »  "_cp437, 70, 5);
  console.Locate(std::nullopt, 5);
  console.PrintText(HorizontalRule(65), End::kNewline);
  PrintEmptyLine(console);
  PrintWrapped(
      console,
      " PREMIER HEXAGRAMME : N° "_cp437 + state.primary_summary + ", Varnoth æ Lanvis"_cp437, 70,
      5);
  PrintEmptyLine(console);

  console.PrintText("                         Traits Mutables ", End::kNewline);
  console.PrintText(std::string(25, ' ') + HorizontalRule(15) + " ", End::kNewline);
  // One row for each line, the texts at their lines' places.
  for (int p = 1; p <= 6; ++p) PrintWrapped(console, MutableLineText(state, p), 70, 5);

  if (record.ChangeNumber == 1) {
    PrintWrapped(console, "(USAGE DES 9) : UN GROUPE DE DRAGONS APPARAIT.", 70, 5);
    PrintWrapped(console, " CE GROUPE N'A PAS DE TETE. FORTUNE", 70, 5);
  }
  if (record.ChangeNumber == 19) {
    PrintWrapped(console, "(USAGE DES 6) : IL EST AVANTAGEUX D'AVOIR A MAINTENIR", 70, 5);
    PrintWrapped(console, " DURABLEMENT SA PERSEVERANCE", 70, 5);
  }
  const bool no_line_changes = record.PrimaryDigits == record.MutatedDigits;
  if (no_line_changes) PrintWrapped(console, " AUCUN TRAIT MUTABLE...", 70, 20);
  if (no_line_changes && record.MethodFlag == 1) PrintNoEffectiveLineExplanation(state);
  if (!no_line_changes) {
    PrintEmptyLine(console);
    PrintWrapped(console,
                 " HEXAGRAMME MUTÉ : N° "_cp437 + NumberToText(state.number) + " «"_cp437 +
                     state.first_name + ", " + state.second_name + "», p."_cp437 +
                     NumberToText(state.PageNumber) + ", Varnoth æ Lanvis"_cp437,
                 70, 5);
  }
  WaitKeyPrompt(state);
}

}  // namespace zorvan
