// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/menu_screen.h"

#include "console/cp437.h"
#include "console/text_helpers.h"
#include "screens/running_text.h"

namespace zorvan {

namespace {

// Paints the menu and returns without reading a key; the digits it shows must agree with the keys
// 1 to 4 that RunMelusor tests after the call.
constexpr int kBlue = 1;

}  // namespace

void ShowMenuScreen(Console& console) {
  // Mode first, then colour, then the clear, so that the screen is cleared with the blue already
  // chosen.
  console.SetScreenMode(0);
  console.SetColor(std::nullopt, kBlue);
  console.ClearScreen();
  BlankLines(console, 1);
  // The rule under the title has 31 strokes, one for each character from B to the last E, so a new
  // title needs a new rule.
  PrintWrapped(console, "  BIENVENUE AU ZORVAN DIVINATOIRE "_cp437, kTextWidth, 20);
  PrintWrapped(console, "  ─────────────────────────────── "_cp437, kTextWidth, 20);
  BlankLines(console, 2);
  PrintWrapped(console, " MENU :"_cp437, kTextWidth, 35);
  PrintWrapped(console, " ──── "_cp437, kTextWidth, 35);
  BlankLines(console, 3);
  PrintWrapped(console, " ( 1 ) .....  Nouveau tirage"_cp437, kTextWidth, 20);
  BlankLines(console, 1);
  PrintWrapped(console, " ( 2 ) .....  Revoir le précédent"_cp437, kTextWidth, 20);
  BlankLines(console, 1);
  PrintWrapped(console, " ( 3 ) .....  Étudier un hexagramme particulier"_cp437, kTextWidth, 20);
  BlankLines(console, 1);
  PrintWrapped(console, " ( 4 ) .....  Quitter ce programme"_cp437, kTextWidth, 20);
  BlankLines(console, 4);
  PrintWrapped(console, " ( Entrez au clavier le numéro correspondant à votre choix )"_cp437,
               kTextWidth, 10);
}

}  // namespace zorvan
