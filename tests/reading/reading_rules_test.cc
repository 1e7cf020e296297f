// SPDX-License-Identifier: GPL-3.0-or-later
// The reading's rules apart from any screen: digit texts as numbers, the three digits of a
// trigram, the derived hexagrams, which mutable lines take effect, the glyph codes and the
// sound cues.
#include <gtest/gtest.h>

#include "reading/digits.h"
#include "reading/glyph_codes.h"
#include "reading/mutable_lines.h"
#include "reading/sound_cues.h"
#include "reading/trigram_lookup.h"

namespace zorvan {
namespace {

// A digit's weight follows from its place: 110001 is 32 + 16 + 1 = 49, and the shorter 101 is 5. A
// character other than 1 adds nothing but holds its place, so 1x1 is 5 too; an empty text is 0.
TEST(BinaryValueTest, ReadsTheBottomLineAsTheMostSignificantDigit) {
  const struct {
    const char* digits;
    double value;
  } kCases[] = {
      {"000000", 0},  {"111111", 63}, {"100000", 32}, {"000001", 1}, {"110001", 49},
      {"010101", 21}, {"", 0},        {"101", 5},     {"1x1", 5},    {"0O1", 1},
  };
  for (const auto& c : kCases) EXPECT_EQ(BinaryValue(c.digits), c.value) << c.digits;
}

// Small values are padded with zeros, 1 to 001, so that two such texts join into six digits
// without shifting a line.
TEST(ThreeDigitBase2Test, GivesThreeDigitsMostSignificantFirst) {
  const char* kDigits[] = {"000", "001", "010", "011", "100", "101", "110", "111"};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(ThreeDigitBase2(static_cast<float>(x)), kDigits[x]);
  // A value beyond a trigram's still ends, with its longer base-2 text.
  EXPECT_EQ(ThreeDigitBase2(9), "1001");
}

// The first argument gives the leading three digits, the lower trigram, as digit texts run from
// the bottom line up: 6 is 110 and 1 is 001, hence 110001.
TEST(DerivedHexagramTest, EarlierHeavenPutsTheLowerPartnerBelow) {
  EXPECT_EQ(EarlierHeavenDigits(0, 7), "000111");
  EXPECT_EQ(EarlierHeavenDigits(6, 1), "110001");
}

TEST(DerivedHexagramTest, NuclearTakesLinesTwoToFourBelowThreeToFive) {
  EXPECT_EQ(NuclearDigits("101010"), "010101");
  EXPECT_EQ(NuclearDigits("111111"), "111111");
  EXPECT_EQ(NuclearDigits("000000"), "000000");
  EXPECT_EQ(NuclearDigits("110001"), "100000");
  EXPECT_EQ(NuclearDigits(""), "");
}

HandoverRecord Method(const char* codes, float flag, float count, float effective, float sole) {
  HandoverRecord record;
  record.LineCodes = codes;
  record.MethodFlag = flag;
  record.MutableCount = count;
  record.EffectiveLine = effective;
  record.SoleLineFlag = sole;
  return record;
}

// With the flag at 0 each mutable line counts, which covers six mutable lines too. With it at 1
// and one to three mutable lines, the line pointed to alone can count, and none does if that line
// is fixed; with four mutable, all four count whatever line is pointed to.
TEST(IsLineEffectiveTest, AdmitsTheLinesTheRecordSaysTakeEffect) {
  const struct {
    const char* what;
    HandoverRecord record;
    const char* effective;  // for each line 1 to 6: 'y' effective, 'n' not, '-' fixed
  } kCases[] = {
      {"method declined", Method("0O01I0", 0, 0, 0, 0), "-y--y-"},
      {"every line mutable, method declined", Method("IIIIII", 0, 0, 0, 0), "yyyyyy"},
      {"two mutable, the method singles out line 5", Method("0O01I0", 1, 2, 5, 0), "-n--y-"},
      {"three mutable, line 1 singled out", Method("IO0I11", 1, 3, 1, 1), "yn-n--"},
      {"four mutable, the method points to a fixed line", Method("IO1OI0", 1, 4, 3, 0), "yy-yy-"},
      {"four mutable, a mutable line pointed to without the sole flag",
       Method("IO1OI0", 1, 4, 2, 0), "yy-yy-"},
      {"one mutable, the method points to a fixed line", Method("00I000", 1, 1, 2, 0), "--n---"},
      {"two mutable, the method points to a fixed line", Method("O0000I", 1, 2, 3, 0), "n----n"},
      {"six mutable yin, the method accepted", Method("OOOOOO", 0, 6, 7, 0), "yyyyyy"},
  };
  for (const auto& c : kCases) {
    for (int p = 1; p <= 6; ++p) {
      const char expected = c.effective[p - 1];
      // The answer for a fixed line is left open; '-' merely keeps the text aligned with the
      // positions.
      if (expected == '-') continue;
      EXPECT_EQ(IsLineEffective(c.record, static_cast<float>(p)), expected == 'y')
          << c.what << ", line " << p;
    }
  }
}

// At two letters a hexagram, one alphabet holds thirteen. For 58, the 57 before it fill four fonts
// and five pairs of the fifth, so the letters start ten after A: KL.
TEST(GlyphCodesTest, FigureGlyphsRunThirteenHexagramsAFont) {
  const struct {
    float n;
    int slot;
    const char* text;
  } kCases[] = {
      {1, 1, "AB"},  {13, 1, "YZ"}, {14, 2, "AB"}, {26, 2, "YZ"}, {27, 3, "AB"}, {39, 3, "YZ"},
      {40, 4, "AB"}, {52, 4, "YZ"}, {53, 5, "AB"}, {64, 5, "WX"}, {2, 1, "CD"},  {58, 5, "KL"},
  };
  for (const auto& c : kCases) {
    const GlyphChoice glyphs = HexagramFigureGlyphs(c.n);
    EXPECT_EQ(glyphs.slot, c.slot) << c.n;
    EXPECT_EQ(glyphs.text, c.text) << c.n;
  }
}

// At one letter a hexagram, the 63 before 64 fill two fonts and eleven letters, leaving L in the
// third.
TEST(GlyphCodesTest, CharacterGlyphsRunTwentySixHexagramsAFont) {
  const struct {
    float n;
    int slot;
    const char* text;
  } kCases[] = {
      {1, 1, "A"},  {13, 1, "M"}, {14, 1, "N"}, {26, 1, "Z"}, {27, 2, "A"},
      {39, 2, "M"}, {40, 2, "N"}, {52, 2, "Z"}, {53, 3, "A"}, {64, 3, "L"},
  };
  for (const auto& c : kCases) {
    ASSERT_TRUE(IsHexagramNumber(c.n)) << c.n;
    const GlyphChoice glyph = HexagramCharacterGlyph(c.n);
    EXPECT_EQ(glyph.slot, c.slot) << c.n;
    EXPECT_EQ(glyph.text, c.text) << c.n;
  }
}

TEST(GlyphCodesTest, NumbersOutsideTheBookDrawNothingFromOutsideAFont) {
  // One past the last record (a key missing from the hexagram file) falls on the last font's
  // two unused glyphs; lower numbers give codes that are no letters, which draw nothing.
  EXPECT_EQ(HexagramFigureGlyphs(65).slot, 5);
  EXPECT_EQ(HexagramFigureGlyphs(65).text, "YZ");
  EXPECT_EQ(HexagramFigureGlyphs(0).text, "  ");
  EXPECT_EQ(HexagramFigureGlyphs(-3).text, "  ");
  // Five fonts hold 65 pairs, so 70 would start beyond Z; the answer is two blanks, not letters
  // counted from A again.
  EXPECT_EQ(HexagramFigureGlyphs(70).text, "  ");
  EXPECT_FALSE(IsHexagramNumber(0));
  EXPECT_FALSE(IsHexagramNumber(65));
}

// Both letters advance with the value, from A and from M, while the text records count from 1.
TEST(TrigramGlyphLettersTest, GivesTheLettersAndTheTextRecord) {
  const TrigramGlyphs first = TrigramGlyphLetters(0);
  EXPECT_EQ(first.letter1, "A");
  EXPECT_EQ(first.letter2, "M");
  EXPECT_EQ(first.text_record, 1);
  const TrigramGlyphs last = TrigramGlyphLetters(7);
  EXPECT_EQ(last.letter1, "H");
  EXPECT_EQ(last.letter2, "T");
  EXPECT_EQ(last.text_record, 8);
}

// Values 1 and 2, 3 and 4, 6 and 7 share a cue, while 0 and 5 have their own. 8 and -1 lie outside
// the eight values and must still sound, with the cue of 7.
TEST(TrigramCueTest, PairsSoundAlikeAndStrangeValuesTakeTheLastCue) {
  const struct {
    float t;
    float hz;
    const char* notes;
  } kCases[] = {
      {0, 523, "O0L2CP1"}, {1, 880, "O0L2AP1"},  {2, 880, "O0L2AP1"}, {3, 659, "O0L2EP1"},
      {4, 659, "O0L2EP1"}, {5, 784, "O0L2GP1"},  {6, 587, "O0L2DP1"}, {7, 587, "O0L2DP1"},
      {8, 587, "O0L2DP1"}, {-1, 587, "O0L2DP1"},
  };
  for (const auto& c : kCases) {
    const TrigramCue cue = TrigramCueOf(c.t);
    EXPECT_EQ(cue.freq_hz, c.hz) << c.t;
    EXPECT_EQ(cue.notes, c.notes) << c.t;
  }
}

}  // namespace
}  // namespace zorvan
