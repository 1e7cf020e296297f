// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/numbers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zorvan {

namespace {

// Turns single-precision numbers into text and back, keeping no state between calls. Writing has
// snprintf round to the digit limit, drops trailing zeros, then places the point by the exponent.
// Reading gathers the leading numeric part into a string and leaves its value to strtof.
constexpr int kSignificantDigits = 7;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Seven significant digits, as a single-precision real holds them. Fixed notation while the
// number needs no more than seven digits written out (".001", "1234567"); beyond that the
// exponent form ("1E+07", "1.5E-09").
std::string NumberToText(float x) {
  std::string text = x < 0 ? "-" : " ";
  // Negative zero is not below zero, so it also gives " 0".
  if (x == 0) return text + "0";
  // No number the programs keep is infinite, but one made by arithmetic still gets a text.
  if (std::isnan(x)) return " NaN";
  if (std::isinf(x)) return text + "Inf";
  char buffer[32];
  // Rounding comes first, so a carry is already in the exponent read below: 16777216 gives
  // 1.677722e+07.
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1,
                static_cast<double>(x < 0 ? -x : x));
  // buffer: d.dddddde+XX
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (IsDigit(*p)) digits += *p;
  }
  int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());

  if (exponent >= 0 && exponent < kSignificantDigits) {
    // The stripped zeros come back here: 1200 has digits "12" and exponent 3, so two are added.
    if (count <= exponent + 1) {
      text += digits + std::string(exponent + 1 - count, '0');
    } else {
      text += digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    }
    return text;
  }
  // Zeros after the point count towards the seven: .001 needs 2 + 1, while 0.01234567 needs 1 + 7
  // and takes the exponent form.
  if (exponent < 0 && (-exponent - 1) + count <= kSignificantDigits) {
    return text + "." + std::string(-exponent - 1, '0') + digits;
  }
  text += digits.substr(0, 1);
  if (count > 1) text += "." + digits.substr(1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+',
                exponent < 0 ? -exponent : exponent);
  return text + tail;
}

float TextToNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  bool any_digit = false;
  while (i < text.size() && IsDigit(text[i])) {
    number += text[i++];
    any_digit = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && IsDigit(text[i])) {
      number += text[i++];
      any_digit = true;
    }
  }
  if (!any_digit) return 0;
  // D also marks an exponent; it becomes "e" because strtof does not know it.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
    bool exponent_digits = false;
    while (j < text.size() && IsDigit(text[j])) {
      exponent += text[j++];
      exponent_digits = true;
    }
    // A marker without digits is dropped, so "5E+" reads as 5.
    if (exponent_digits) number += exponent;
  }
  // Too large a value, such as "1E99", comes back as infinity.
  return std::strtof(number.c_str(), nullptr);
}

}  // namespace zorvan
