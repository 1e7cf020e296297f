// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/lines.h"

#include <array>
#include <cmath>

#include "console/items.h"
#include "console/numbers.h"

namespace zorvan {

bool IsLineCode(char code) { return code == '0' || code == '1' || code == 'O' || code == 'I'; }

bool IsMutableCode(char code) { return code == 'O' || code == 'I'; }

// A character that is no line code counts as a fixed yin line.
char PrimaryDigit(char code) { return code == '1' || code == 'I' ? '1' : '0'; }

// A mutable line turns into its opposite: 'O' is 0 in the primary digits and 1 here, 'I' is 1
// there and 0 here. Other characters give '0', as in PrimaryDigit.
char MutatedDigit(char code) { return code == '1' || code == 'O' ? '1' : '0'; }

int LineValue(char code) {
  switch (code) {
    case '1':
      return 7;
    case 'O':
      return 6;
    case 'I':
      return 9;
    default:
      return 8;
  }
}

std::string PrimaryDigitsOf(std::string_view line_codes) {
  std::string digits;
  for (char code : line_codes) digits += PrimaryDigit(code);
  return digits;
}

std::string MutatedDigitsOf(std::string_view line_codes) {
  std::string digits;
  for (char code : line_codes) digits += MutatedDigit(code);
  return digits;
}

namespace {

// Drops the one blank that may stand before the number, so that the record's fields follow their
// commas directly.
std::string Number(float x) {
  std::string text = NumberToText(x);
  return text[0] == ' ' ? text.substr(1) : text;
}

}  // namespace

// The texts go between the quotes as they are, so they must hold no double quote or line end:
// ItemReader would end the text there.
std::string RecordText(const HandoverRecord& record) {
  return "\"" + record.LineCodes + "\",\"" + record.MutatedDigits + "\",\"" + record.PrimaryDigits +
         "\"," + Number(record.MethodFlag) + "," + Number(record.ChangeNumber) + "," +
         Number(record.MutableCount) + "," + Number(record.EffectiveLine) + "," +
         Number(record.SoleLineFlag);
}

// The fields are filled strictly by position. The digit texts are not checked against the line
// codes, and a text may be empty.
std::optional<HandoverRecord> ParseRecordText(std::string_view text) {
  ItemReader reader(text);
  HandoverRecord record;
  std::array<std::string*, 3> texts = {&record.LineCodes, &record.MutatedDigits,
                                       &record.PrimaryDigits};
  std::array<float*, 5> numbers = {&record.MethodFlag, &record.ChangeNumber, &record.MutableCount,
                                   &record.EffectiveLine, &record.SoleLineFlag};
  Item item;
  for (std::string* field : texts) {
    // Asked before each Next, which at the end would return an empty item instead of reporting
    // that none is left.
    if (reader.AtEnd()) return std::nullopt;
    item = reader.Next();
    if (item.ending != Item::Ending::kComma) return std::nullopt;
    *field = item.text;
  }
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (reader.AtEnd()) return std::nullopt;
    item = reader.Next();
    bool last = i + 1 == numbers.size();
    // The first four numbers must end with a comma and the fifth must not, so a record broken over
    // two lines or holding a ninth field is refused.
    if ((item.ending == Item::Ending::kComma) == last) return std::nullopt;
    std::optional<float> value = NumberOfItem(item);
    // NumberOfItem takes an empty item as 0, so emptiness is tested apart; a number such as 1E99
    // overflows to infinity and is refused too.
    if (item.text.empty() || !value || !std::isfinite(*value)) return std::nullopt;
    *numbers[i] = *value;
  }
  if (!reader.AtEnd()) return std::nullopt;
  return record;
}

}  // namespace zorvan
