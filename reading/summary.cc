// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/cp437.h"
#include "console/numbers.h"
#include "console/text_helpers.h"
#include "reading/key_prompts.h"
#include "reading/screen_parts.h"
#include "reading/screens.h"
#include "screens/running_text.h"

namespace zorvan {

namespace {

// Why no line changes when the number of change pointed to a fixed line.
void PrintNoEffectiveLineExplanation(ReadingState& state) {
  Console& console = state.console;
  BlankLines(console, 1);
  console.PrintText("   ( Selon la méthode numérologique de Tessaval,"_cp437, End::kNewline);
  console.PrintText("     le «nombre du changement», égal à "_cp437, End::kStay);
  // The number and the comma complete the row begun above, hence the kStay endings.
  console.PrintNumber(state.record.ChangeNumber, End::kStay);
  console.PrintText(",", End::kNewline);
  console.PrintText("     pointe sur la position d'un trait immuable,", End::kNewline);
  console.PrintText("     de plus les traits immuables sont majoritaires ;", End::kNewline);
  console.PrintText("     au nombre de ", End::kStay);
  // A hexagram has six lines, so the fixed ones are the rest: with 2 mutable lines this prints 4.
  console.PrintNumber(6 - state.record.MutableCount, End::kStay);
  console.PrintText(" ; DONC aucun", End::kNewline);
  console.PrintText("     trait mutable n'est EFFECTIF ! )", End::kNewline);
}

}  // namespace

// Sums up the cast from what earlier screens left in the state. The primary hexagram comes from
// primary_summary, the line texts from ShowMutableLines, and the mutated hexagram from the current
// number, names and page, so no file is read here.
void ShowSummary(ReadingState& state) {
  Console& console = state.console;
  const HandoverRecord& record = state.record;

  Say(console, "« RÉSUMÉ du TIRAGE »  "_cp437);
  console.Locate(std::nullopt, 5);
  console.PrintText(Rule(65), End::kNewline);
  BlankLines(console, 1);
  PrintWrapped(
      console,
      " PREMIER HEXAGRAMME : N° "_cp437 + state.primary_summary + ", Varnoth æ Lanvis"_cp437, 70,
      5);
  BlankLines(console, 1);

  console.PrintText("                         Traits Mutables ", End::kNewline);
  console.PrintText(std::string(25, ' ') + Rule(15) + " ", End::kNewline);
  // One row for each line, the texts at their lines' places.
  for (int p = 1; p <= 6; ++p) Say(console, MutableLineText(state, p));

  // The two ChangeNumber tests exclude each other, so at most one of these passages appears.
  if (record.ChangeNumber == 1) {
    Say(console, "(USAGE DES 9) : UN GROUPE DE DRAGONS APPARAIT.");
    Say(console, " CE GROUPE N'A PAS DE TETE. FORTUNE");
  }
  if (record.ChangeNumber == 19) {
    Say(console, "(USAGE DES 6) : IL EST AVANTAGEUX D'AVOIR A MAINTENIR");
    Say(console, " DURABLEMENT SA PERSEVERANCE");
  }
  // Decided by the digits, not by MutableCount: mutable lines may exist and still take no effect,
  // which leaves both digit strings equal.
  const bool no_line_changes = record.PrimaryDigits == record.MutatedDigits;
  if (no_line_changes) PrintWrapped(console, " AUCUN TRAIT MUTABLE...", kTextWidth, 20);
  // With MethodFlag 0 IsLineEffective accepts every line, so the number of change explains nothing
  // in that case.
  if (no_line_changes && record.MethodFlag == 1) PrintNoEffectiveLineExplanation(state);
  if (!no_line_changes) {
    BlankLines(console, 1);
    // These fields describe the second hexagram only because ShowSecondHexagram ran just before
    // and made it current.
    PrintWrapped(console,
                 " HEXAGRAMME MUTÉ : N° "_cp437 + NumberToText(state.number) + " «"_cp437 +
                     state.first_name + ", " + state.second_name + "», p."_cp437 +
                     NumberToText(state.PageNumber) + ", Varnoth æ Lanvis"_cp437,
                 70, 5);
  }
  WaitKeyPrompt(state);
}

}  // namespace zorvan
