// SPDX-License-Identifier: GPL-3.0-or-later
// The plain console's reading of a screen: the line bars in words, the glyphs as their text
// where they stand, the rules left out, what is new said once; its keys from lines.
#include <gtest/gtest.h>

#include "console/devices/plain/plain_keys.h"
#include "console/screen_reading.h"
#include "tests/support/cp437_text.h"

using zorvan::testing::Cp437Of;
using zorvan::testing::Utf8Of;

namespace zorvan {
namespace {

void Put(Screen& screen, int row, int column, const std::string& utf8, std::uint8_t attr = 7) {
  for (char c : Cp437Of(utf8)) {
    screen.At(row, column++) = Cell{static_cast<std::uint8_t>(c), attr};
  }
}

TEST(PlainReading, TheLineBarsAreSaidInWords) {
  struct Case {
    const char* row;
    const char* said;
  };
  for (const Case& c : std::vector<Case>{
           {"Tr. 6  ▀▀▀▀▀▀▀▀▀", "Trait 6 : yang"},
           {"                   3         ▀▀▀   ▀▀▀", "Trait 3 : yin"},
           {"Tr. 4  ▀▀▀   ▀▀▀   →  ▀▀▀▀▀▀▀▀▀ ( Mutation )", "Trait 4 : yin, mutable, en mutation"},
           {"Tr. 6  ▀▀▀▀▀▀▀▀▀ ( Trait immuable )", "Trait 6 : yang, mutable, immuable"},
           {"Hex: «Fu»  Le Retour", "Hex: «Fu»  Le Retour"},
       }) {
    EXPECT_EQ(Utf8Of(BarsInWords(Cp437Of(c.row))), c.said) << c.row;
    Screen screen;
    Put(screen, 10, 1, c.row);
    EXPECT_EQ(ReadingRows(screen)[9], c.said) << c.row;
  }
}

TEST(PlainReading, RowsTellGlyphsWhereTheyStandAndLeaveRulesOut) {
  Screen screen;
  screen.mode = kGraphicsMode;
  Put(screen, 1, 20, "Graphie chinoise");
  Put(screen, 2, 20, "──────────────────");
  Put(screen, 3, 16, "Gen, la Montagne");
  Put(screen, 13, 25, "════► TRAIT N° 1 :");
  Put(screen, 14, 5, "Clignote", 0x85);
  // A figure and a character on row 3 before the text; letters edge to edge make a word, a
  // glyph's width left empty a blank.
  screen.glyphs = {
      {0, 35, 24, 24, GlyphKind::kFigure, "☶", "trigramme Gen"},
      {50, 35, 24, 24, GlyphKind::kCharacter, "艮", "Gen"},
      {120, 310, 24, 24, GlyphKind::kLetter, "P", "P"},
      {144, 310, 24, 24, GlyphKind::kLetter, "A", "A"},
      {192, 310, 24, 24, GlyphKind::kLetter, "U", "U"},
      {480, 310, 24, 24, GlyphKind::kLetter, "X", "X"},
  };
  const auto rows = ReadingRows(screen);
  EXPECT_EQ(rows[0], "Graphie chinoise");
  EXPECT_EQ(rows[1], "");
  EXPECT_EQ(rows[2], "☶ trigramme Gen  艮 (Gen)  Gen, la Montagne");
  EXPECT_EQ(rows[12], "TRAIT N° 1 :");
  EXPECT_EQ(rows[13], "(clignotant) Clignote");
  EXPECT_EQ(rows[22], "PA U  X");
}

TEST(PlainReading, WhatIsNewIsSaidOnce) {
  Screen screen;
  Put(screen, 1, 1, "MENU :");
  Put(screen, 3, 1, "( 1 ) Nouveau tirage");
  ScreenNarrator narrator;
  EXPECT_EQ(narrator.NewLines(screen),
            (std::vector<std::string>{"", "MENU :", "( 1 ) Nouveau tirage"}));
  EXPECT_TRUE(narrator.NewLines(screen).empty());
  Put(screen, 5, 1, "Trait 1");
  EXPECT_EQ(narrator.NewLines(screen), (std::vector<std::string>{"Trait 1"}));
  // Most of it changed: a new screen, said whole.
  Screen other;
  Put(other, 2, 1, "L'ORACLE");
  Put(other, 5, 1, "Trait 1");
  EXPECT_EQ(narrator.NewLines(other), (std::vector<std::string>{"", "L'ORACLE", "Trait 1"}));
  EXPECT_TRUE(narrator.NewLines(Screen{}).empty());
}

TEST(PlainKeys, ALineIsEnterAKeysNameOrItsCharacters) {
  struct Case {
    const char* line;
    std::vector<std::string> keys;
  };
  for (const Case& c : std::vector<Case>{
           {"", {"\r"}},
           {"  \r", {"\r"}},
           {"Entrée", {"\r"}},
           {"échap", {"\x1b"}},
           {"PgPrec", {std::string("\0I", 2)}},
           {"pgsuiv", {std::string("\0Q", 2)}},
           {"F1", {std::string("\0;", 2)}},
           {"Retour", {"\x08"}},
           {"1", {"1"}},
           {"o", {"o"}},
           {"12", {"1", "2"}},
           {"é", {"\x82"}},
       }) {
    EXPECT_EQ(KeysOfAnswer(c.line), c.keys) << c.line;
  }
  EXPECT_NE(KeyNamesText().find("PgPrec"), std::string::npos);
}

}  // namespace
}  // namespace zorvan
