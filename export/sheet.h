// SPDX-License-Identifier: GPL-3.0-or-later
// The reading sheet: one consultation as a person keeps it, made of what its reading tells
// (the same data files and rules as the reading's screens), in UTF-8; and the document that
// holds one sheet or a book of them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "console/screen.h"
#include "export/book_pages.h"
#include "export/character_tables.h"
#include "export/consultation.h"
#include "reading/reading_facts.h"

namespace zorvan {

struct SheetHexagram {
  std::string lines;  // "0" and "1", bottom line first
  int number = 0;
  int page = 0;
  std::string romanized;  // "Sun"
  std::string french;     // "La diminution"
  std::string character;  // "損"; empty when the glyph tables do not give it
  std::string character_words;
  std::string judgement;
  std::string commentary;  // the editors' gloss with its own mark; may be empty
  std::string image;
  std::string dictionary_entry;
  std::string etymology_name;
  std::string etymology;
};

struct SheetTrigram {
  std::string lines;  // three digits, bottom line first
  std::string name;   // "Gen, la montagne"; empty when the trigram file lacks it
  int number = 0;
  std::string character;
  std::string etymology;
};

struct SheetLine {
  int position = 0;  // 1 the bottom line
  char code = '0';
  bool mutable_line = false;
  bool effective = false;
  std::string heading;  // "Un Yang mutable (un NEUF) en 3", when it takes effect
  std::string text;     // the line's words
};

struct ReadingSheet {
  Consultation consultation;
  SheetTrigram upper;
  SheetTrigram lower;
  SheetHexagram primary;
  SheetHexagram second;
  SheetHexagram earlier_heaven;
  SheetHexagram nuclear;
  std::array<SheetLine, 6> lines;  // [0] is line 1
  bool lines_change = false;
  std::vector<std::string> use_of_nines_or_sixes;
  std::string no_effective_line;  // why no line takes effect; empty when not asked
  std::string book_title;
  // The screens and the book's pages they cite, only when the appendix is asked for.
  std::vector<Screen> screens;
  std::vector<BookPage> pages;

  std::vector<const SheetLine*> EffectiveLines() const;
};

// Throws ConsoleError when a data file cannot be read.
ReadingSheet MakeSheet(const Consultation& consultation, const ReadingFacts& facts,
                       CharacterTables& characters);

// The sheet's title: the question, or what the consultation is when it has none.
std::string QuestionOf(const Consultation& consultation);

// The record as the command takes it again: zorvan --record='...' LUMERA1.
std::string ProgramLine(const Consultation& consultation);

// One sheet, or a book: the sheets newest first after a table of contents.
struct SheetDocument {
  std::vector<ReadingSheet> sheets;
  bool book = false;
};

// What follows each sheet that holds its reading's screens: the screens and the book's pages
// they cite, in HTML (with its style rules) and in text. The sheets are written without it
// where no picture can be drawn.
struct SheetAppendix {
  std::string (*html)(const ReadingSheet& sheet, const std::string& id);
  std::string (*html_style)();
  std::string (*text)(const ReadingSheet& sheet);
};

// One self-contained HTML page for A4, black on white: the sheets, each followed by its
// screens when they were asked for (and an appendix given).
std::string HtmlSheets(const SheetDocument& document, const SheetAppendix* appendix = nullptr);
// The same in plain UTF-8: LF line ends, no other control byte, no line over 80 columns.
std::string TextSheets(const SheetDocument& document, const SheetAppendix* appendix = nullptr);

}  // namespace zorvan
