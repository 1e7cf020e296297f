// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "console/lines.h"

namespace zorvan {
namespace {

TEST(LinesTest, DigitTextsAndValuesFollowTheLineCodes) {
  EXPECT_EQ(PrimaryDigitsOf("I10O01"), "110001");
  EXPECT_EQ(MutatedDigitsOf("I10O01"), "010101");
  EXPECT_EQ(PrimaryDigitsOf("IIIIII"), "111111");
  EXPECT_EQ(MutatedDigitsOf("IIIIII"), "000000");
  EXPECT_EQ(MutatedDigitsOf("OOOOOO"), "111111");
  EXPECT_EQ(PrimaryDigitsOf("101100"), MutatedDigitsOf("101100"));
  int sum = 0;
  for (char c : std::string("IIIIII")) sum += LineValue(c);
  EXPECT_EQ(sum, 54);
  // Each code its own value: yin 8, yang 7, old yin 6, old yang 9.
  EXPECT_EQ(LineValue('0'), 8);
  EXPECT_EQ(LineValue('1'), 7);
  EXPECT_EQ(LineValue('O'), 6);
  EXPECT_EQ(LineValue('I'), 9);
  for (char c : std::string("01OI")) {
    EXPECT_TRUE(IsLineCode(c));
    EXPECT_EQ(IsMutableCode(c), PrimaryDigit(c) != MutatedDigit(c));
  }
  EXPECT_FALSE(IsLineCode('o'));
  EXPECT_FALSE(IsLineCode('2'));
}

TEST(LinesTest, RecordTextBothWays) {
  HandoverRecord record{"I10O01", "010101", "110001", 1, 13, 2, 5, 0};
  const std::string text = "\"I10O01\",\"010101\",\"110001\",1,13,2,5,0";
  EXPECT_EQ(RecordText(record), text);
  EXPECT_EQ(ParseRecordText(text), record);
  EXPECT_EQ(RecordText(HandoverRecord{}), "\"\",\"\",\"\",0,0,0,0,0");
  EXPECT_EQ(ParseRecordText(RecordText(HandoverRecord{})), HandoverRecord{});
  // Parsing is looser than writing: quotes may be missing, blanks around fields are dropped, and
  // one final line end is accepted.
  EXPECT_EQ(ParseRecordText(" I10O01 , 010101,110001, 0,0,0,0,-1\r\n"),
            (HandoverRecord{"I10O01", "010101", "110001", 0, 0, 0, 0, -1}));
}

TEST(LinesTest, RecordTextThatDoesNotHoldEightFieldsIsRefused) {
  // In order: no fields, seven, nine, a number that is not one, an empty number, more text after
  // the line end, a line break between fields, and a number too large for its field.
  for (const char* text : {"", "\"a\",\"b\",\"c\",0,0,0,0", "\"a\",\"b\",\"c\",0,0,0,0,0,0",
                           "\"a\",\"b\",\"c\",0,0,x,0,0", "\"a\",\"b\",\"c\",0,0,,0,0",
                           "\"a\",\"b\",\"c\",0,0,0,0,0\r\n1", "\"a\",\"b\"\r\n\"c\",0,0,0,0,0",
                           "\"a\",\"b\",\"c\",0,0,0,0,1e99"}) {
    EXPECT_EQ(ParseRecordText(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace zorvan
