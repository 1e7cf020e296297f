// SPDX-License-Identifier: GPL-3.0-or-later
#include "casting/screens.h"
#include "console/text_helpers.h"
#include "screens/running_text.h"

namespace zorvan {

// Paints the end of a cast over the casting page instead of clearing it, then waits for a key. The
// padded texts and the row of 60 blanks wipe what stood on rows 10 to 13, including CastLine's
// prompt. An empty journal_fault prints nothing at the top.
void ShowClosingScreen(Console& console, const std::vector<std::string>& journal_fault) {
  console.Locate(1, 1);
  for (const std::string& row : journal_fault) Say(console, row);
  console.Locate(10, 2);
  console.PrintText("                          ALEA JACTA EST !                  ", End::kNewline);
  console.Locate(11, 2);
  console.PrintText(std::string(60, ' '), End::kNewline);
  console.Locate(12, 2);
  console.PrintText("                   Voici construit votre hexagramme.        ", End::kNewline);
  console.Locate(13, 2);
  console.PrintText(std::string(19, ' ') + Rule(32) + std::string(6, ' '), End::kNewline);
  console.Locate(23, 20);
  WaitAnyKey(console);
}

}  // namespace zorvan
