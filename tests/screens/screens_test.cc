// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "screens/figure.h"
#include "screens/running_text.h"
#include "tests/console/fake_device.h"
#include "tests/console/screen_helpers.h"
#include "tests/support/cp437_text.h"

using zorvan::testing::operator""_dos;

namespace zorvan {
namespace {

// The device is declared before the console because members are built in that order and the
// console is constructed with it.
class ScreensTest : public ::testing::Test {
 protected:
  FakeDevice device;
  Console console{device, {}};
  const Screen& screen() { return console.CurrentScreen(); }
};

// Both bars are ten characters wide with their leading space: 1 + 9 here, 1 + 3 + 3 + 3 for the
// broken one.
const std::string kYang = " " + std::string(9, '\xDF');
const std::string kYin = " \xDF\xDF\xDF   \xDF\xDF\xDF";

TEST_F(ScreensTest, BarsPrintAtTheCursorAndEndTheLine) {
  console.Locate(15, 30);
  PrintYangBar(console);
  console.Locate(16, 30);
  PrintYinBar(console);
  // Screen columns count from 1 and string positions from 0, so column 30 is position 29.
  EXPECT_EQ(RowText(screen(), 15).substr(29, 10), kYang);
  EXPECT_EQ(RowText(screen(), 16).substr(29, 10), kYin);
  EXPECT_EQ(console.CursorRow(), 17);
  EXPECT_EQ(console.CursorColumn(), 1);
}

TEST_F(ScreensTest, OnlyOneAndCapitalIAreYangCodes) {
  EXPECT_EQ(BarOfCode('1'), Bar::kYang);
  EXPECT_EQ(BarOfCode('I'), Bar::kYang);
  // Any other code falls to yin, even a lower-case i or a NUL, so a bad code is not reported here.
  for (char code : {'0', 'O', 'i', ' ', '\0'}) EXPECT_EQ(BarOfCode(code), Bar::kYin) << code;
}

TEST_F(ScreensTest, FigureLineNStandsOnRowTwentyOneLessN) {
  for (int n = 1; n <= 6; ++n) {
    ShowFigureLine(console, static_cast<float>(n), n % 2 == 1 ? Bar::kYang : Bar::kYin);
  }
  for (int n = 1; n <= 6; ++n) {
    const std::string row = RowText(screen(), 21 - n);
    EXPECT_EQ(row.substr(19, 3), " " + std::to_string(n) + " ") << "line " << n;
    EXPECT_EQ(row.substr(29, 10), n % 2 == 1 ? kYang : kYin) << "line " << n;
  }
  EXPECT_EQ(RowTrimmed(screen(), 14), "");
  EXPECT_EQ(RowTrimmed(screen(), 21), "");
}

// Seven words and their spaces make 69 characters and fit in 70; the eighth would bring the row to
// 79, so it moves down whole and the space at the break is dropped.
TEST_F(ScreensTest, SayWrapsAtSeventyFromColumnFive) {
  console.Locate(3, 1);
  const std::string word(9, 'x');
  std::string text;
  for (int i = 0; i < 8; ++i) text += (i ? " " : "") + word;  // 79 characters
  Say(console, text);
  EXPECT_EQ(RowTrimmed(screen(), 3), "    " + text.substr(0, 69));
  EXPECT_EQ(RowTrimmed(screen(), 4), "    " + word);
  EXPECT_EQ(console.CursorRow(), 5);
}

// From row 3, three lines lead to row 6, and the column goes from 12 back to 1.
TEST_F(ScreensTest, BlankLinesMoveDownWithoutPrinting) {
  console.Locate(3, 12);
  BlankLines(console, 3);
  EXPECT_EQ(console.CursorRow(), 6);
  EXPECT_EQ(console.CursorColumn(), 1);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(RowTrimmed(screen(), r), "") << "row " << r;
}

// A zero or negative length gives an empty text, so a width worked out by subtraction may fall
// below zero.
TEST_F(ScreensTest, RuleIsThatManyHorizontalLines) {
  EXPECT_EQ(Rule(3), "\xC4\xC4\xC4");
  EXPECT_EQ(Rule(0), "");
  EXPECT_EQ(Rule(-1), "");
  EXPECT_EQ(BarBlocks(Bar::kYang), "▀▀▀▀▀▀▀▀▀"_dos);
}

}  // namespace
}  // namespace zorvan
