// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of a file of the suite's own walked one after the other, a piece of the file held
// at a time: a line longer than the longest one taken is passed over to its end unheld.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/own_file.h"
#include "journal/journal_line.h"

namespace zorvan {

struct WalkedLine {
  std::string_view text;     // without its line end (LF, or CR LF); valid until the next line
  std::uint64_t offset = 0;  // where it begins in the file
  std::uint64_t end = 0;     // where the next one begins
  bool whole = true;         // false: the file's last bytes, with no line end after them
  bool too_long = false;     // longer than the longest taken; text is then empty
};

class LineWalker {
 public:
  // piece: how much of the file a read takes (a whole line at least); small for a single line.
  LineWalker(const OwnFileReader& file, std::uint64_t from, std::size_t longest,
             std::uint64_t until, std::size_t piece = std::size_t{1} << 16);
  // The next line; false at the end, or when the file fails (failed() then says so).
  bool Next(WalkedLine& line);
  bool failed() const { return failed_; }

 private:
  // The buffer holds the file from at_ on, as far as wanted bytes (or the end).
  bool Hold(std::size_t wanted);

  const OwnFileReader& file_;
  std::uint64_t at_;
  std::size_t longest_;
  std::uint64_t until_;
  std::size_t piece_size_;
  std::string buffer_;
  std::uint64_t buffer_offset_ = 0;
  std::string piece_;
  bool failed_ = false;
};

// What a line of the journal holds, as every reading of the journal sees it: an entry, a
// reading again, a note, nothing (a blank line), or a fault to tell.
enum class JournalLineKind { kBlank, kEntry, kReadingAgain, kNote, kFault };
JournalLineKind ClassifyJournalLine(const WalkedLine& line, ParsedLine& parsed);

// True when the line can hold an entry: its first item begins with the word of a cast or of a
// construction. Every entry's line is one; a line that is not cannot be an entry.
bool MayBeEntryLine(std::string_view text);

// True when the line can hold a reading again or a note (the word starts it): the others need
// not be parsed by a reading that looks only for those.
bool MayBeLaterLine(std::string_view text);

}  // namespace zorvan
