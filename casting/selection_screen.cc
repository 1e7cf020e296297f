// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>
#include <cstddef>
#include <string>

#include "casting/screens.h"
#include "console/cp437.h"
#include "console/text_helpers.h"
#include "screens/running_text.h"

namespace zorvan {

// Lets the user pick one of the four casting methods, then shows the choice back. The menu is
// repainted until a valid key arrives; the choice goes into state.CastingOption, which the
// confirmation reads, so the selection must run first. The menu's digits, the enum's values and
// the order of the confirmation texts have to agree.
void ShowSelectionScreen(Console& console, CastingState& state) {
  for (;;) {
    console.ClearScreen();
    BlankLines(console, 1);
    PrintWrapped(console, "    SELECTIONNEZ L'OPTION DESIREE,", kTextWidth, 15);
    PrintWrapped(console, "    en tapant le numéro correspondant ; 0, 1, 2, ou 3 : »"_cp437,
                 kTextWidth, 15);
    BlankLines(console, 3);
    Say(console, "( 0 ): «Méthode des Pièces ET traits Vieux mutables (par défaut)»"_cp437);
    BlankLines(console, 2);
    Say(console, "( 1 ): «Méthode des Pièces ET Traits JEUNES mutables»"_cp437);
    BlankLines(console, 2);
    Say(console, "( 2 ): «Méthode des BAGUETTES ET Traits Vieux mutables»"_cp437);
    BlankLines(console, 2);
    Say(console, "( 3 ): «Méthode des BAGUETTES ET Traits JEUNES mutables»"_cp437);
    BlankLines(console, 2);
    const std::string key = PollKey(console);
    // The size test comes first, so key[0] is read only when it is the whole key; an empty or
    // longer text just repaints the menu.
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '3') {
      // '2' - '0' gives 2, kStalksOldLines. The range test above keeps the cast within the
      // enumerators.
      state.CastingOption = static_cast<CastingMethod>(key[0] - '0');
      return;
    }
  }
}

void ShowConfirmationScreen(Console& console, const CastingState& state) {
  console.ClearScreen();
  BlankLines(console, 2);
  Say(console, "Vous avez sélectionné l'option de tirage :"_cp437);
  BlankLines(console, 1);
  // The first two begin with a blank, the last two do not.
  static const std::array<std::string, 4> kMethods = {
      " «Méthode des Pièces ET traits Vieux mutables (par défaut)»"_cp437,
      " «Méthode des Pièces ET Traits JEUNES mutables»"_cp437,
      "«Méthode des BAGUETTES ET Traits Vieux mutables»"_cp437,
      "«Méthode des BAGUETTES ET Traits JEUNES mutables»"_cp437,
  };
  // The value is the index, so 3 takes the last text; at() throws on a value outside the table
  // instead of reading past it.
  Say(console, kMethods.at(static_cast<std::size_t>(state.CastingOption)));
  Say(console, " " + Rule(47));
  WaitAnyKey(console);
}

}  // namespace zorvan
