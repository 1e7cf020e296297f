// SPDX-License-Identifier: GPL-3.0-or-later
// The trigram file "6200.dat": eight records of a trigram value, its name and the value whose
// Earlier-Heaven partner it is. The first record is trigram number 8, the eighth number 1.
#pragma once

#include <string>

#include "reading/reading_state.h"

namespace zorvan {

struct TrigramRecord {
  bool found = false;
  float position = 0;  // of the record, from 1
  std::string name;
  float number = 0;  // 9 - position
};

// The first record that holds trigram value t, read from the top to the end of the file.
TrigramRecord LookupTrigram(ReadingState& state, float t);

// The value of the first record whose partner key is t. A file without such a record is read
// past its end, which the console reports; a partner that is no trigram value (0 to 7) ends
// the run with a message naming the file and the record.
float FindPartnerTrigram(ReadingState& state, float t);

struct TrigramGlyphs {
  std::string letter1;  // code 65 + t: "A" to "H"
  std::string letter2;  // code 77 + t: "M" to "T"
  float text_record;    // t + 1
};
TrigramGlyphs TrigramGlyphLetters(float t);

}  // namespace zorvan
