// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/cp437.h"
#include "console/numbers.h"
#include "console/text_helpers.h"
#include "reading/key_prompts.h"
#include "reading/reading_texts.h"
#include "reading/screen_parts.h"
#include "reading/screens.h"
#include "screens/running_text.h"

namespace zorvan {

// Builds the texts of the summary screen and prints them. ShowSummary works from top to bottom:
// the primary hexagram, the six line texts, then rows that depend on the hand-over record. The row
// builders take that record and return text, which leaves the printing to the screen. The second
// hexagram's number, names and page come straight from the reading's state, so the state must
// still hold that hexagram when the summary is shown.
std::vector<std::string> UseOfNinesOrSixes(const HandoverRecord& record) {
  std::vector<std::string> rows;
  // ChangeNumber can meet one of the two tests at most, so the result is two rows or none. An
  // empty result simply prints nothing in the caller's loop.
  if (record.ChangeNumber == 1) {
    rows.push_back("(USAGE DES 9) : UN GROUPE DE DRAGONS APPARAIT.");
    rows.push_back(" CE GROUPE N'A PAS DE TETE. FORTUNE");
  }
  if (record.ChangeNumber == 19) {
    rows.push_back("(USAGE DES 6) : IL EST AVANTAGEUX D'AVOIR A MAINTENIR");
    rows.push_back(" DURABLEMENT SA PERSEVERANCE");
  }
  return rows;
}

// With a MutableCount of 2 the row before the last gives 6 - 2 = 4 unchanging lines. The wording
// holds only under the two conditions that ShowSummary tests before it asks for these rows.
std::vector<std::string> NoEffectiveLineRows(const HandoverRecord& record) {
  // The numbers as PrintNumber prints them: a blank after each.
  return {
      "   ( Selon la méthode numérologique de Tessaval,"_cp437,
      "     le «nombre du changement», égal à "_cp437 + NumberToText(record.ChangeNumber) + " ,",
      "     pointe sur la position d'un trait immuable,",
      "     de plus les traits immuables sont majoritaires ;",
      "     au nombre de " + NumberToText(6 - record.MutableCount) + "  ; DONC aucun",
      "     trait mutable n'est EFFECTIF ! )",
  };
}

std::string BookTitle() { return "Varnoth æ Lanvis"_cp437; }

namespace {

// An empty line, then why no line changes.
void PrintNoEffectiveLineExplanation(ReadingState& state) {
  BlankLines(state.console, 1);
  for (const std::string& row : NoEffectiveLineRows(state.record)) {
    state.console.PrintText(row, End::kNewline);
  }
}

}  // namespace

void ShowSummary(ReadingState& state) {
  Console& console = state.console;
  const HandoverRecord& record = state.record;

  Say(console, "« RÉSUMÉ du TIRAGE »  "_cp437);
  console.Locate(std::nullopt, 5);
  console.PrintText(Rule(65), End::kNewline);
  BlankLines(console, 1);
  // The primary comes from its own saved text, because state.number and the names now belong to
  // the hexagram printed at the end.
  PrintWrapped(
      console,
      " PREMIER HEXAGRAMME : N° "_cp437 + state.primary_summary + ", Varnoth æ Lanvis"_cp437, 70,
      5);
  BlankLines(console, 1);

  console.PrintText("                         Traits Mutables ", End::kNewline);
  // The 25 blanks and the rule of 15 set the rule under "Traits Mutables", which is 15 characters
  // long.
  console.PrintText(std::string(25, ' ') + Rule(15) + " ", End::kNewline);
  // One row for each line, the texts at their lines' places.
  for (int p = 1; p <= 6; ++p) Say(console, MutableLineText(state, p));

  for (const std::string& row : UseOfNinesOrSixes(record)) Say(console, row);
  // The digits are compared instead of testing MutableCount for zero: a cast can have mutable
  // lines of which none takes effect, and then both hexagrams are the same.
  const bool no_line_changes = record.PrimaryDigits == record.MutatedDigits;
  if (no_line_changes) PrintWrapped(console, " AUCUN TRAIT MUTABLE...", kTextWidth, 20);
  if (no_line_changes && record.MethodFlag == 1) PrintNoEffectiveLineExplanation(state);
  if (!no_line_changes) {
    BlankLines(console, 1);
    PrintWrapped(console,
                 " HEXAGRAMME MUTÉ : N° "_cp437 + NumberToText(state.number) + " «"_cp437 +
                     state.first_name + ", " + state.second_name + "», p."_cp437 +
                     NumberToText(state.PageNumber) + ", Varnoth æ Lanvis"_cp437,
                 70, 5);
  }
  WaitKeyPrompt(state);
}

}  // namespace zorvan
