// SPDX-License-Identifier: GPL-3.0-or-later
// Digit texts read as numbers: six "0"/"1" characters, bottom line first, the first character
// the most significant digit; and the three-digit form of a trigram value.
#pragma once

#include <string>
#include <string_view>

namespace zorvan {

// Character position (from 1) of a text; 0 beyond its end, which is no digit.
char CharacterAt(std::string_view text, int position);
// The characters from position start (from 1) on, at most length of them; empty beyond the end.
std::string Characters(std::string_view text, int start, int length);

// Starting from 0, the value is doubled and the character's number added, for each character
// in order ("1" adds 1; "0" and any letter add 0).
double BinaryValue(std::string_view digits);

// The three base-2 digits of a trigram value 0 to 7, most significant first: 5 gives "101".
// A larger value gives its longer base-2 text; the reading never passes one.
std::string ThreeDigitBase2(float x);

// The Earlier-Heaven hexagram: the lower trigram's partner below the upper trigram's.
std::string EarlierHeavenDigits(float lower_partner, float upper_partner);
// The nuclear hexagram: the primary's lines 2 to 4 below its lines 3 to 5.
std::string NuclearDigits(std::string_view primary_digits);

}  // namespace zorvan
