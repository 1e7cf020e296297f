// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's lines. The journal, carnet.dat, is code page 437 text, one line a consultation,
// read by the item rules of every other file of the suite (texts quoted, items separated by
// commas, CR LF at the end of a line). Each line starts with a word saying what it holds:
//
//   "tirage",STAMP,QUESTION,CODES,OPTION,RECORD          a cast (OPTION the method, 0 to 3)
//   "construction",STAMP,"",CODES,"",RECORD              a hexagram built line by line
//   "lecture",N,RECORD                                   entry N read again, with this record
//   "note",N,TEXT                                        the person's note on entry N (the
//                                                        latest wins; an empty TEXT removes it)
//
// RECORD is the hand-over record given to the reading, its eight fields in their text form:
// "I10O01","010101","110001",0,0,0,0,0. A line is only ever added, never rewritten.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "console/lines.h"
#include "journal/entry.h"

namespace zorvan {

inline constexpr std::string_view kJournalFile = "carnet.dat";

// A later reading of an earlier entry.
struct ReadingAgain {
  int number = 0;
  HandoverRecord record;
};

// The person's note on an entry.
struct EntryNote {
  int number = 0;
  std::string text;  // code page 437, at most kLongestNote bytes; empty: no note
};
inline constexpr std::size_t kLongestNote = 200;

// The text of a line, without its line end. Texts holding a double quote or a line end are
// written with blanks in their place, so the line always reads back whole.
std::string EntryLine(const JournalEntry& entry);
std::string ReadingAgainLine(const ReadingAgain& reading);
std::string NoteLine(const EntryNote& note);

// What one line holds; a text in French (code page 437) saying what is wrong when it holds no
// entry.
struct ParsedLine {
  std::variant<std::monostate, JournalEntry, ReadingAgain, EntryNote> content;
  std::string fault;
};
// line: one line's bytes, without its line end. The entry's number is not set.
ParsedLine ParseJournalLine(std::string_view line);

}  // namespace zorvan
