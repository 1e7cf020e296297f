// SPDX-License-Identifier: GPL-3.0-or-later
// What a written-out reading carries beside its screens, built into the program from the data
// set's sources: the book LIVRE.TXT, and each hexagram's and trigram's Chinese character with
// its romanised name.
#pragma once

#include <span>
#include <string_view>

namespace zorvan {

struct HexagramCharacter {
  int number;             // in the received order, 1 to 64
  const char* character;  // UTF-8: the character its glyph draws
  const char* romanized;  // Hanyu Pinyin without tones: "Wei Ji"
};

struct TrigramCharacter {
  const char* name;       // "Qian"
  const char* character;  // UTF-8
  const char* lines;      // "111", the bottom line first
};

struct HexagramTrigrams {
  int number;
  const char* upper;  // trigram names
  const char* lower;
};

// LIVRE.TXT as the data set holds it: code page 437, CR LF, a form feed between pages.
std::string_view BookBytes();
std::span<const HexagramCharacter> HexagramCharacters();
std::span<const TrigramCharacter> TrigramCharacters();
std::span<const HexagramTrigrams> HexagramSequence();

}  // namespace zorvan
