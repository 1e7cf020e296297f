// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading/digits.h"

#include <cmath>

#include "console/numbers.h"

namespace zorvan {

// Cuts digit texts into characters and converts between them and numbers. Positions count from 1,
// and those out of range give 0 or an empty text instead of a failure.
char CharacterAt(std::string_view text, int position) {
  if (position < 1 || position > static_cast<int>(text.size())) return 0;
  return text[position - 1];
}

std::string Characters(std::string_view text, int start, int length) {
  if (start < 1 || start > static_cast<int>(text.size()) || length <= 0) return "";
  return std::string(text.substr(start - 1, length));
}

double BinaryValue(std::string_view digits) {
  double value = 0;
  // For "101" the value goes 1, 2, 5.
  for (char c : digits) value = 2 * value + TextToNumber(std::string_view(&c, 1));
  return value;
}

std::string ThreeDigitBase2(float x) {
  // The digits are gathered least significant first, then read backwards.
  std::string reversed;
  // For 6 the digits come out as 0, 1, 1 while x goes 6, 3, 1, 0, and the reversed text is "110".
  // For 0 the loop does not run and the padding gives "000".
  while (std::trunc(x) != 0) {
    const float digit = std::fmod(std::nearbyint(x), 2.0f);
    for (char c : NumberToText(digit)) {
      if (c != ' ') reversed += c;
    }
    x = std::trunc(x / 2);
  }
  while (reversed.size() < 3) reversed += '0';
  return std::string(reversed.rbegin(), reversed.rend());
}

std::string EarlierHeavenDigits(float lower_partner, float upper_partner) {
  return ThreeDigitBase2(lower_partner) + ThreeDigitBase2(upper_partner);
}

std::string NuclearDigits(std::string_view primary_digits) {
  return Characters(primary_digits, 2, 3) + Characters(primary_digits, 3, 3);
}

}  // namespace zorvan
