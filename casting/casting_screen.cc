// SPDX-License-Identifier: GPL-3.0-or-later
#include "casting/screens.h"
#include "console/cp437.h"
#include "screens/running_text.h"

namespace zorvan {

// Lays out the fixed page of the draw: a title with its rule, then the instructions from row 10,
// above row 13 where CastLine prompts. It does not clear the screen, because AskQuestion leaves it
// cleared.
void ShowCastingScreen(Console& console) {
  console.Locate(6, 17);
  console.PrintText("    Procédez maintenant au tirage."_cp437, End::kNewline);
  console.Locate(7, 17);
  console.PrintText("    " + Rule(29), End::kNewline);
  console.Locate(10, 2);
  Say(console, "Presser une touche 6 fois de suite,");
  Say(console, "pour construire votre Hexagramme :");
}

}  // namespace zorvan
