// SPDX-License-Identifier: GPL-3.0-or-later
// The item reader shared by the text files, the typed items and the record's text form.
//
// Items are separated by commas and by line ends (CR LF, LF, or a lone CR). Blanks before an
// item are skipped. A text in double quotes runs to the closing quote and may hold commas;
// anything after the closing quote up to the separator is dropped; a quote left open ends at
// the line end. An unquoted item runs to the next comma or line end, trailing blanks dropped.
// Two commas in a row, or a line with nothing on it, hold an empty item. Once only blanks and
// line ends are left, no item is left.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvan {

struct Item {
  enum class Ending { kComma, kLineEnd, kData };  // what ended it: a comma, a line end, the data
  std::string text;
  bool quoted = false;
  int line = 1;  // the line it starts on, from 1
  Ending ending = Ending::kData;
};

class ItemReader {
 public:
  explicit ItemReader(std::string_view data) : data_(data) {}

  // True when no item is left.
  bool AtEnd() const;
  // The next item; an empty unquoted item at the end.
  Item Next();
  // The line the next item starts on.
  int line() const { return line_; }

 private:
  bool AtLineEnd() const;
  void SkipLineEnd();

  std::string_view data_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// The item as a number: an optional sign, digits with an optional decimal point, an optional
// exponent (E or D). An empty item is 0. Nothing when the item is not a number.
std::optional<float> NumberOfItem(const Item& item);

}  // namespace zorvan
