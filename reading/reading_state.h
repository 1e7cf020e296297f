// SPDX-License-Identifier: GPL-3.0-or-later
// The one state of a reading's run, shared by all its screens: the record received, the file
// numbers, the trigrams and hexagrams found so far, the texts kept for later screens, the
// numbers kept for the character screens and the six font slots.
#pragma once

#include <array>
#include <string>

#include "console/console.h"
#include "console/glyph_font.h"
#include "console/lines.h"

namespace zorvan {

// One of the primary hexagram's two trigrams, as the title screen found it.
struct Trigram {
  float value = 0;        // 0..7, the lowest line most significant
  std::string letter1;    // glyph letter "A".."H"; empty when "6200.dat" lacks the trigram
  std::string letter2;    // glyph letter "M".."T"; empty likewise
  float text_record = 0;  // record of its name and etymology, 1..8; 0 when not found
  float partner = 0;      // its Earlier-Heaven partner, 0..7; 0 when not found
};

// The fields in CamelCase bear the names the suite's design gives them (the file-number counter,
// the current hexagram's index and page, the mutable lines' texts); the rest follow the tree's
// style.
struct ReadingState {
  ReadingState(Console& shown_on, const HandoverRecord& received)
      : console(shown_on), record(received) {}

  Console& console;
  const HandoverRecord record;  // as received; the reading fills none of it

  // Every data-file lookup opens its file under the next number.
  float FileNumberCounter = 0;

  double primary_value = 0;  // BinaryValue of PrimaryDigits
  double second_value = 0;   // BinaryValue of MutatedDigits
  Trigram upper;
  Trigram lower;

  // The hexagram whose screen is being shown.
  float HexagramIndex = 0;
  float PageNumber = 0;
  float number = 0;  // its printed number, from the page-reference lookup
  std::string first_name;
  std::string second_name;

  // Texts read at a hexagram's record; a file that ends early leaves the previous ones.
  std::string judgement;
  std::string second_judgement;
  std::string image;
  std::string dictionary_entry;
  std::string etymology_name;
  std::string etymology;

  std::string primary_summary;
  std::array<std::string, 6> MutableLineTexts;  // [0] is line 1, the bottom line

  std::string earlier_heaven_digits;
  std::string nuclear_digits;

  // The numbers the four character screens show.
  float primary_number = 0;
  float nuclear_number = 0;
  float earlier_heaven_number = 0;
  float second_number = 0;

  FontSlots fonts;
};

// Line P's entry of MutableLineTexts (P from 1 to 6).
inline std::string& MutableLineText(ReadingState& state, int p) {
  return state.MutableLineTexts[p - 1];
}

}  // namespace zorvan
