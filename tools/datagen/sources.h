// SPDX-License-Identifier: GPL-3.0-or-later
// The sources of the data set, read and checked: the eight trigrams (data/src/trigrams.txt),
// the received order of the hexagrams with their trigrams (data/src/sequence.txt) and one text
// source per hexagram (data/src/hexagrams/NN.txt).
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/datagen/problems.h"

namespace zorvan::datagen {

inline constexpr int kTrigramCount = 8;
inline constexpr int kHexagramCount = 64;

// The eight compass places, in the order the arrangements go round.
inline constexpr std::array<const char*, 8> kPlaces = {"sud",  "sud-ouest", "ouest", "nord-ouest",
                                                       "nord", "nord-est",  "est",   "sud-est"};

struct Trigram {
  std::string romanized;   // ASCII, "Qian"
  int value = 0;           // 4*d1 + 2*d2 + d3, d1 the bottom line
  int number = 0;          // 1 to 8; the record of number 8 comes first in 6200.dat
  char32_t character = 0;  // its Chinese character
  int later_heaven = 0;    // index into kPlaces
  int earlier_heaven = 0;  // index into kPlaces
  std::string nature;      // code page 437: what it stands for, "le Ciel"
  std::string name_text;   // code page 437: nomentri.Dat
  std::string etymology;   // code page 437: etymtrig.Dat
  // The name on the title screen, after "Trigramme «N° 8 »:": " Qian, le Ciel".
  std::string Title() const { return " " + romanized + ", " + nature; }
};

// The eight trigrams, indexed by value.
struct TrigramSet {
  std::array<Trigram, kTrigramCount> by_value;
  // The Earlier-Heaven partner of trigram value t: the trigram that stands in the
  // Earlier-Heaven arrangement where t stands in the Later-Heaven one.
  int Partner(int t) const;
  // The partner key written in 6200.dat for trigram value t: the value whose partner t is.
  int PartnerKey(int t) const;
};

struct Hexagram {
  int number = 0;             // 1 to 64, the received order
  std::u32string name_zh;     // its Chinese name, one or two characters
  std::u32string characters;  // what its character glyph shows: one character, or two drawn
                              // side by side where one alone would not name it
  std::string romanized;      // code page 437 (Hanyu Pinyin without tone marks)
  std::string french;
  std::string judgement;
  std::string commentary;  // may be empty
  std::string image;
  std::array<std::string, 6> lines;  // line 1 (bottom) first, as the screens print them
  // A line said whole where the screens' rows make its screen text say less than its Chinese
  // (the field `lineN_book`); empty for the others. The book prints it in place of the line.
  std::array<std::string, 6> lines_book;
  // The Chinese that the judgement, the image and each line text render (UTF-8), against
  // which the glossary checks the French.
  std::string judgement_zh;
  std::string image_zh;
  std::array<std::string, 6> lines_zh;
  // The use of the nines (1) and of the sixes (2): the text for a figure whose six lines all
  // change, and its Chinese. Only the first two hexagrams have one; it is printed in the book.
  std::string use;
  std::string use_zh;
  std::string dictionary;
  std::string etymology_name;
  std::string etymology;

  // Line k (0 the bottom) as the book prints it: its whole form where it has one.
  const std::string& BookLine(int k) const {
    return lines_book[k].empty() ? lines[k] : lines_book[k];
  }
};

// The received order: hexagram number n (1..64) is made of these trigram values.
struct Figure {
  int upper = 0;
  int lower = 0;
  // 32*d1 + 16*d2 + 8*d3 + 4*d4 + 2*d5 + d6 = 8*lower + upper, line 1 most significant.
  int Value() const { return 8 * lower + upper; }
  // Line k (1 = bottom) is yang.
  bool Yang(int k) const;
};

std::optional<TrigramSet> LoadTrigrams(const std::filesystem::path& path, const std::string& file,
                                       Problems& problems);
std::optional<std::array<Figure, kHexagramCount>> LoadSequence(const std::filesystem::path& path,
                                                               const std::string& file,
                                                               const TrigramSet& trigrams,
                                                               Problems& problems);
// The lead of a mutable line's text on the mutable-lines screen and the summary, for a yang
// or a yin line at position k: "Un Yang mutable (un NEUF) en  3 = ".
std::string LineLead(bool yang, int k);
// The lead of line k's text in the book (code page 437): "Neuf à la deuxième place : ".
std::string BookLineLead(bool yang, int k);
// At most this many rows for a line text with its lead (on the mutable-lines screen and the
// summary alike), and for the six together. With every line changing, the mutable-lines
// screen then holds its heading (rows 1 to 4), the texts (at most 11 rows), an empty row, the
// figure (6 rows), an empty row and the names by row 24: it never scrolls.
inline constexpr int kLineTextRowsMost = 3;
inline constexpr int kLineTextsRowsMost = 11;

std::optional<Hexagram> LoadHexagram(const std::filesystem::path& path, const std::string& file,
                                     int number, Problems& problems);

// Hexagram n has a use of its nines or sixes (the fields `use` and `use_zh`): 1 and 2.
bool HasUse(int number);

// The commentary as its writer gave it, without the mark that opens it in the data file.
std::string CommentaryText(const Hexagram& h);

// The file name of hexagram n's source: "05.txt".
std::string HexagramFileName(int number);

}  // namespace zorvan::datagen
