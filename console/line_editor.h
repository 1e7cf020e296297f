// SPDX-License-Identifier: GPL-3.0-or-later
// The editing of a typed line, as the classic line input did it: the arrows move in the text,
// Home and End go to its ends, Del takes the byte under the cursor, Ins switches between
// inserting and overwriting, Backspace takes the byte before the cursor, Esc the whole line,
// Enter ends it. The model only: the console shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvan {

class LineEditor {
 public:
  enum class Typing { kInsert, kOverwrite };
  enum class Outcome { kGoOn, kDone };

  // One key as the console delivers it: one byte, or 0 and a scan code.
  Outcome Take(std::string_view key);

  const std::string& text() const { return text_; }
  std::size_t cursor() const { return cursor_; }  // where the next byte goes, 0 to size
  Typing typing() const { return typing_; }

 private:
  std::string text_;
  std::size_t cursor_ = 0;
  Typing typing_ = Typing::kInsert;
};

}  // namespace zorvan
