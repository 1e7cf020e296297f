// SPDX-License-Identifier: GPL-3.0-or-later
#include "casting/screens.h"
#include "console/cp437.h"
#include "console/text_helpers.h"
#include "screens/running_text.h"

namespace zorvan {

// Greets the user with the stamped title, resets the method to the default it announces, and asks
// whether to change it. state.CastStamp must be built before the call. On false the caller can go
// straight to the question, since CastingOption is already set.
bool ShowOpeningScreen(Console& console, CastingState& state) {
  BlankLines(console, 1);
  Say(console, "«   Tirage du ZORVAN divinatoire, "_cp437 + state.CastStamp + " »"_cp437);
  Say(console, Rule(55));
  BlankLines(console, 1);
  state.CastingOption = CastingMethod::kCoinsOldLines;
  BlankLines(console, 1);
  Say(console, "L'option par défaut au démarrage est la suivante :"_cp437);
  BlankLines(console, 1);
  Say(console, "«Méthode des Pièces ET traits Vieux mutables»"_cp437);
  // 45 is the length of the text above in code page 437, where each accented letter and guillemet
  // is one byte.
  Say(console, Rule(45));
  Say(console, " Il existe TROIS autres combinaisons ");
  Say(console, " Voulez-vous changer pour l'une d'entre elles (O/N) ?");
  Say(console, "( Pressez O pour Oui, ou sinon n'importe quelle touche )");
  return PollKey(console) == "O";
}

}  // namespace zorvan
