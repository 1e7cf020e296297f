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
#include <stdexcept>
#include <string>
#include <string_view>

namespace zorvan {

class FileBytes;  // console/data_files.h

// An item, or the blanks and line ends before the end of the data, longer than a reader takes.
class ItemTooLong : public std::runtime_error {
 public:
  ItemTooLong(int line, std::size_t longest)
      : std::runtime_error("an item longer than " + std::to_string(longest) + " bytes"),
        line_(line),
        longest_(longest) {}
  int line() const { return line_; }
  std::size_t longest() const { return longest_; }

 private:
  int line_;
  std::size_t longest_;
};

struct Item {
  enum class Ending { kComma, kLineEnd, kData };  // what ended it: a comma, a line end, the data
  std::string text;
  bool quoted = false;
  int line = 1;  // the line it starts on, from 1
  Ending ending = Ending::kData;
};

class ItemReader {
 public:
  // The longest item a file's reader takes, blanks before it included: a file is read only as
  // far as its items need, and a line without end (a damaged or endless file) stops here.
  static constexpr std::size_t kLongestItem = 1 << 16;

  explicit ItemReader(std::string_view data) : data_(data) {}
  // The items of a file, read from it as far as they are asked for. End-of-text bytes (26) at
  // the end of the file are not data, as DOS editors left them. Next and AtEnd throw
  // ItemTooLong past kLongestItem bytes of one item, and what FileBytes throws.
  explicit ItemReader(FileBytes& file);

  // True when no item is left. Blanks and line ends run on for more than kLongestItem bytes
  // count as items left (empty ones).
  bool AtEnd();
  // The next item; an empty unquoted item at the end.
  Item Next();
  // The line the next item starts on.
  int line() const { return line_; }

 private:
  // Reads more of the file into data_; false at its end. Throws ItemTooLong when the item begun
  // at item_start_ would run past kLongestItem.
  bool Refill();
  // True when the byte at pos is there, reading more of the file as needed.
  bool Has(std::size_t pos) { return pos < data_.size() || (file_ != nullptr && Fill(pos)); }
  bool Fill(std::size_t pos);
  void SkipLineEnd();

  // Takes the file's bytes as they stand now: another reader of the file may have read more
  // of it since, and the bytes moved.
  void Refresh();
  // Item index_ of the file from the cache of the items read before, if it holds it.
  bool FromCache(Item& item);
  void Cache(const Item& item, std::size_t begin, std::size_t size);

  FileBytes* file_ = nullptr;
  std::size_t index_ = 0;  // the items read so far
  std::string_view data_;
  std::size_t pos_ = 0;
  std::size_t item_start_ = 0;
  int line_ = 1;
};

// The item as a number: an optional sign, digits with an optional decimal point, an optional
// exponent (E or D). An empty item is 0. Nothing when the item is not a number.
std::optional<float> NumberOfItem(const Item& item);

}  // namespace zorvan
