// SPDX-License-Identifier: GPL-3.0-or-later
#include "construction/change_messages.h"

#include "console/cp437.h"
#include "console/text_helpers.h"
#include "screens/running_text.h"

namespace zorvan {

namespace {

// Every branch of the method begins on a cleared screen, four rows down.
void BeginBranch(Console& console) {
  console.ClearScreen();
  BlankLines(console, 4);
}

// M1: the pointed line is one of the mutable ones and takes effect.
void ShowEffectiveLine(Console& console, float x, float p) {
  const End after = x <= 6 ? End::kZone : End::kStay;
  console.PrintText("     Le trait "_cp437, after);
  console.PrintNumber(p, after);
  console.PrintText("est bien en mutation effective !"_cp437, End::kNewline);
}

// Six mutable lines: Tessaval's rule keeps them all. Its two rows stand in the empty rows above
// the message, which follows on row 5 as in every branch.
void ShowSixMutableLines(Console& console) {
  console.ClearScreen();
  BlankLines(console, 1);
  Say(console, " Dans ce cas, selon Tessaval, tous les traits"_cp437);
  Say(console, " sont BIEN en mutation effective !"_cp437);
  BlankLines(console, 1);
}

// M2: the pointed line is fixed; no line changes.
void ShowFixedLine(Console& console, float p, float mutable_count) {
  console.PrintText("     Le trait obtenu (n° "_cp437, End::kStay);
  console.PrintNumber(p, End::kStay);
  console.PrintText(" ) n'est pas l'un des "_cp437, End::kStay);
  console.PrintNumber(mutable_count, End::kStay);
  console.PrintText(" traits"_cp437, End::kNewline);
  Say(console, " mutants de l'hexagramme d'origine. C'est un trait immuable."_cp437);
  Say(console, " On consulte donc seulement le texte de l'hexagramme d'origine..."_cp437);
}

// M3: of three to five mutable lines, the pointed one alone takes effect.
void ShowSoleLine(Console& console, float x, float p) {
  if (x <= 6) {
    console.PrintText("     SEUL le trait n° "_cp437, End::kStay);
    console.PrintNumber(p, End::kStay);
    console.PrintText(" est bien en mutation effective !"_cp437, End::kNewline);
  } else {
    console.PrintText("     Seul le trait "_cp437, End::kStay);
    console.PrintNumber(p, End::kStay);
    console.PrintText("est bien en mutation effective !"_cp437, End::kNewline);
  }
}

// M4: of three to five mutable lines the pointed one is fixed; they all take effect.
void ShowAllMutableLines(Console& console, float x, float p, float mutable_count) {
  console.PrintText("     Le trait obtenu (n°"_cp437, End::kStay);
  console.PrintNumber(p, End::kStay);
  console.PrintText(") n'est pas l'un des "_cp437, End::kStay);
  console.PrintNumber(mutable_count, End::kStay);
  console.PrintText(" traits"_cp437, End::kNewline);

  const End after = x <= 12 ? End::kStay : End::kZone;
  console.PrintText("     mutants de l'hexagramme d'origine. Cependant, les"_cp437, after);
  console.PrintNumber(mutable_count, after);
  console.PrintText("traits de valeur"_cp437, End::kNewline);

  for (const char* text : {
           " neuf ou six se transforment en même temps et donnent l'hexagramme",
           " de destination. Dans ce cas, c'est le texte de l'hexagramme d'origine",
           " en même temps que le texte de l'hexagramme de destination qui doit être",
           " consulté. On tient compte de ces deux textes puisque le nombre des",
           " traits mutants est supérieur ou égal à celui des traits immuables.",
       }) {
    Say(console, Cp437FromUtf8(text));
  }

  console.PrintText("     ( respectivement de "_cp437, End::kStay);
  console.PrintNumber(mutable_count, End::kStay);
  console.PrintText(" contre "_cp437, End::kStay);
  console.PrintNumber(6 - mutable_count, End::kStay);
  console.PrintText(" )."_cp437, End::kNewline);
}

}  // namespace

void ShowChangeOutcome(Console& console, const ChangeOutcome& outcome) {
  const float x = outcome.ChangeNumber;
  const float p = outcome.EffectiveLine;
  if (outcome.message == ChangeMessage::kM1 && outcome.MutableCount == 6) {
    ShowSixMutableLines(console);
  } else {
    // Six mutable yin lines count past the top line, through branches A, B and C in turn.
    const int branches = p == 7 ? 3 : 1;
    for (int i = 0; i < branches; ++i) BeginBranch(console);
  }

  switch (outcome.message) {
    case ChangeMessage::kNone:
      break;
    case ChangeMessage::kM1:
      ShowEffectiveLine(console, x, p);
      break;
    case ChangeMessage::kM2:
      ShowFixedLine(console, p, outcome.MutableCount);
      break;
    case ChangeMessage::kM3:
      ShowSoleLine(console, x, p);
      break;
    case ChangeMessage::kM4:
      ShowAllMutableLines(console, x, p, outcome.MutableCount);
      break;
  }
}

}  // namespace zorvan
