// SPDX-License-Identifier: GPL-3.0-or-later
#include "casting/screens.h"
#include "console/cp437.h"
#include "console/text_helpers.h"
#include "screens/running_text.h"

namespace zorvan {

namespace {

// Reads the question in a loop that repaints the whole page each round, until the text fits. The
// answer stays in state.CastQuestion, and the screen is left cleared for ShowCastingScreen, which
// does not clear it itself.
constexpr std::size_t kLongestQuestion = 70;

}  // namespace

void AskQuestion(Console& console, CastingState& state) {
  for (;;) {
    console.ClearScreen();
    Say(console, "« PRISE de DECISION par le ZORVAN »   "_cp437 + state.CastStamp);
    BlankLines(console, 2);
    Say(console, "  Formulez votre question sous une forme brève..."_cp437);
    BlankLines(console, 2);
    console.Locate(12, 1);
    console.PrintText(std::string(78, '\xB1'), End::kNewline);
    BlankLines(console, 1);
    Say(console, "«  ...puis validez par Entrée (◄────┘)»"_cp437);
    // The hint was printed below the bar, so the cursor must go back for the typing to start on
    // it.
    console.Locate(12, 1);
    state.CastQuestion = console.InputLine("");
    console.ClearScreen();
    // 70 bytes pass and 71 start another round; an empty question passes too.
    if (state.CastQuestion.size() <= kLongestQuestion) return;
    Say(console, " Texte trop long. Frappez une touche pour recommencer...");
    WaitAnyKey(console);
  }
}

}  // namespace zorvan
