// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/screen_parts.h"

#include <array>

#include "console/cp437.h"
#include "screens/running_text.h"

namespace zorvan {

// Draws the parts that several screens share: the graphics frame and the text headings. The frame
// needs only the console, while a heading is chosen by its kind and printed from the cursor's row
// downwards.
void DrawScreenFrame(Console& console) {
  // An outline in green: a filled panel would show black boxes behind every text cell.
  console.DrawLine(39, 0, 599, 600, 2, kSolidStyle, LineKind::kBox);
}

void PrintScreenHeading(ReadingState& state, HeadingKind kind) {
  struct Heading {
    std::string first;
    std::string second;
    int rule;
  };
  // Listed in the order of HeadingKind, whose value is the index: kPrognostic is 1 and takes the
  // nuclear heading with a rule of 64. A new kind needs its entry at the same place.
  static const std::array<Heading, 4> kHeadings = {{
      {"Premier hexagramme : la structure qu'il décrit"_cp437,
       "aura dû s'apparier à l'instant présent (//DIAGNOSTIC):"_cp437, 54},
      {"Hexagramme nucléaire ; hiérarchie enchevêtrée de causes latentes"_cp437,
       "sous-tendant dynamiquement le premier hexagramme (//PROGNOSTIC):"_cp437, 64},
      {"Traits mutables ; conseils d'action et style d'intervention préventive"_cp437,
       "en vue de réguler le cours de la situation en devenir (//PRÉVENTION):"_cp437, 70},
      {"Second hexagramme ; actualisation à advenir, telle qu'elle aura dû découler"_cp437,
       "de l'expression des virtualités de transformation du présent (//TRAITEMENT):"_cp437, 75},
  }};
  const Heading& heading = kHeadings[static_cast<int>(kind)];
  Console& console = state.console;
  for (const std::string& line : {heading.first, heading.second, Rule(heading.rule)}) {
    // Only the column is set; the newline after each line moves the row on.
    console.Locate(std::nullopt, kTextColumn);
    console.PrintText(line, End::kNewline);
  }
}

}  // namespace zorvan
