// SPDX-License-Identifier: GPL-3.0-or-later
// Line codes, digit texts and the hand-over record that carries a hexagram from the
// program that produced its lines to the reading.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvan {

// A line code: '0' yin, '1' yang, 'O' mutable yin, 'I' mutable yang. A LineString holds six
// of them, character 1 the bottom line.
bool IsLineCode(char code);
bool IsMutableCode(char code);
// The digit the line has in the primary hexagram and in the mutated one.
char PrimaryDigit(char code);
char MutatedDigit(char code);
// 8 for '0', 7 for '1', 6 for 'O', 9 for 'I'.
int LineValue(char code);

// The two digit texts built alongside a line string, one character per line code.
std::string PrimaryDigitsOf(std::string_view line_codes);
std::string MutatedDigitsOf(std::string_view line_codes);

// Three texts and five whole-valued reals, taken by position. A program started without the
// record sees empty texts and zeros.
struct HandoverRecord {
  std::string LineCodes;
  std::string MutatedDigits;
  std::string PrimaryDigits;
  float MethodFlag = 0;
  float ChangeNumber = 0;
  float MutableCount = 0;
  float EffectiveLine = 0;
  float SoleLineFlag = 0;

  bool operator==(const HandoverRecord&) const = default;
};

// The record's text form: its eight fields in order as one line of a text file,
// "I10O01","010101","110001",0,0,0,0,0 (texts quoted, numbers in the console's format
// without blanks).
std::string RecordText(const HandoverRecord& record);
// Reads the text form by the item rules; nothing when it does not hold three texts and five
// numbers.
std::optional<HandoverRecord> ParseRecordText(std::string_view text);

}  // namespace zorvan
