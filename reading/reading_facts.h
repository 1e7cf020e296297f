// SPDX-License-Identifier: GPL-3.0-or-later
// What a reading tells, gathered by the reading's own lookups and rules without a screen: the
// trigrams, the four hexagrams with their texts, the mutable lines that take effect. A sheet
// written out of a consultation is made of these.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/lines.h"

namespace zorvan {

// Texts in code page 437, as the screens print them.
struct HexagramFacts {
  std::string digits;       // bottom line first
  float number = 0;         // the printed number
  float page = 0;           // of the book
  std::string first_name;   // romanized: "Sun"
  std::string second_name;  // French: "La diminution"
  std::string judgement;
  std::string second_judgement;  // the editors' gloss, opened by its mark; may be empty
  std::string image;
  std::string dictionary_entry;
  std::string etymology_name;
  std::string etymology;
};

struct TrigramFacts {
  bool found = false;  // in the trigram file
  float value = 0;     // 0..7, the lowest line most significant
  float number = 0;    // of the Earlier-Heaven sequence, 1..8
  std::string name;    // " Qian, le ciel"
  std::string name_text;
  std::string etymology;
  std::string glyph_letter;  // of its character glyph; empty when not found
};

struct LineFacts {
  char code = '0';            // '0', '1', 'O', 'I' (anything else as received)
  bool mutable_line = false;  // 'O' or 'I'
  bool effective = false;     // mutable and taking effect by the record's number of change
  std::string text;           // as the reading prints it when it takes effect; empty otherwise
};

struct ReadingFacts {
  HandoverRecord record;
  TrigramFacts upper;
  TrigramFacts lower;
  HexagramFacts primary;
  HexagramFacts earlier_heaven;
  HexagramFacts nuclear;
  HexagramFacts second;            // the primary again when no line changes
  std::array<LineFacts, 6> lines;  // [0] is line 1, the bottom line
  bool lines_change = false;       // MutatedDigits differs from PrimaryDigits
  std::vector<std::string> use_of_nines_or_sixes;
  std::vector<std::string> no_effective_line_rows;  // when the method left no line effective
};

// Reads the data files in the console's folder (or the built-in set) as the reading does.
// Throws ConsoleError as the reading would end: a missing or malformed data file.
ReadingFacts GatherReadingFacts(Console& console, const HandoverRecord& record);

}  // namespace zorvan
