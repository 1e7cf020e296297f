// SPDX-License-Identifier: GPL-3.0-or-later
// The number-of-change evaluation apart from any screen: over every code text, and for the
// hexagrams whose outcome is worked out by hand.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/lines.h"
#include "construction/number_of_change.h"

namespace zorvan {
namespace {

// Checks EvaluateNumberOfChange without a console, on all 4096 texts that six lines of four codes
// can form. One test counts how often each message occurs for each number of mutable lines, and a
// second works out the change number, the pointed line and the whole outcome again for each text
// and compares them. A short table of hand-worked hexagrams backs these up with literal results,
// and a last test covers texts that must be refused.
std::vector<std::string> EveryCodeText() {
  static constexpr char kCodes[] = {'0', '1', 'O', 'I'};
  std::vector<std::string> texts;
  // 4096 is 4 to the power 6: each line takes two bits of n, the bottom line the lowest two. For n
  // = 27 the pairs are 3, 2, 1, 0, 0, 0, which gives IO1000.
  for (int n = 0; n < 4096; ++n) {
    std::string text;
    for (int line = 0; line < 6; ++line) text += kCodes[(n >> (2 * line)) & 3];
    texts.push_back(text);
  }
  return texts;
}

int MutableLines(const std::string& codes) {
  int count = 0;
  for (char c : codes) count += IsMutableCode(c) ? 1 : 0;
  return count;
}

// p counts from 1 at the bottom and must be 1 to 6; a pointed line of 7 has no digit here. For
// 0000OI and 5, the primary 000001 becomes 000011.
std::string WithLineChanged(const std::string& codes, int p) {
  std::string digits = PrimaryDigitsOf(codes);
  digits[p - 1] = MutatedDigit(codes[p - 1]);
  return digits;
}

TEST(NumberOfChange, OutcomesOverEveryCodeTextSplitByMutableLines) {
  std::map<std::pair<int, ChangeMessage>, int> counts;
  for (const std::string& codes : EveryCodeText()) {
    const ChangeOutcome outcome = EvaluateNumberOfChange(codes);
    ++counts[{static_cast<int>(outcome.MutableCount), outcome.message}];
  }
  using M = ChangeMessage;
  // The counts for m mutable lines add up to 64 times the ways to choose m lines out of 6: for
  // three, 20 * 64 = 1280 = 640 + 640. A pair that should not occur would add a key and fail the
  // comparison.
  const std::map<std::pair<int, ChangeMessage>, int> expected = {
      {{0, M::kM2}, 64},                       //
      {{1, M::kM1}, 64},  {{1, M::kM2}, 320},  //
      {{2, M::kM1}, 320}, {{2, M::kM2}, 640},  //
      {{3, M::kM3}, 640}, {{3, M::kM4}, 640},  //
      {{4, M::kM3}, 640}, {{4, M::kM4}, 320},  //
      {{5, M::kM3}, 320}, {{5, M::kM4}, 64},   //
      {{6, M::kM1}, 63},  {{6, M::kNone}, 1},
  };
  EXPECT_EQ(counts, expected);
}

// The record the reading receives, row by row of the outcomes: which lines take effect and the
// second hexagram that goes with them.
TEST(NumberOfChange, EveryCodeTextGivesTheRecordOfItsOutcome) {
  for (const std::string& codes : EveryCodeText()) {
    SCOPED_TRACE(codes);
    const ChangeOutcome outcome = EvaluateNumberOfChange(codes);
    const std::string primary = PrimaryDigitsOf(codes);
    const std::string full = MutatedDigitsOf(codes);
    int sum = 0;
    for (char c : codes) sum += LineValue(c);
    const int x = 55 - sum;
    const int p = x <= 6 ? x : x <= 12 ? 13 - x : x - 12;
    const int m = MutableLines(codes);

    ASSERT_EQ(outcome.ChangeNumber, x);
    ASSERT_GE(x, 1);
    ASSERT_LE(x, 19);
    ASSERT_EQ(outcome.MutableCount, m);
    ASSERT_EQ(outcome.EffectiveLine, p);
    ASSERT_EQ(x == 1, codes == "IIIIII");
    ASSERT_EQ(x == 19, codes == "OOOOOO");

    // Has to come before codes[p - 1] is looked at, since there is no seventh line.
    if (p == 7) {  // six mutable yin lines
      EXPECT_EQ(outcome.message, ChangeMessage::kNone);
      EXPECT_EQ(outcome.MethodFlag, 0);
      EXPECT_EQ(outcome.SoleLineFlag, 0);
      EXPECT_EQ(outcome.MutatedDigits, full);
      continue;
    }
    const bool on_mutable = IsMutableCode(codes[p - 1]);
    // The order of the branches matters. With six mutable lines the pointed one is always mutable,
    // so that case ends here and the last two branches are left with three to five.
    if ((m == 1 || m == 6) && on_mutable) {
      EXPECT_EQ(outcome.message, ChangeMessage::kM1);
      EXPECT_EQ(outcome.MethodFlag, 0);
      EXPECT_EQ(outcome.SoleLineFlag, 0);
      EXPECT_EQ(outcome.MutatedDigits, full);
    } else if (m <= 2 && !on_mutable) {
      EXPECT_EQ(outcome.message, ChangeMessage::kM2);
      EXPECT_EQ(outcome.MethodFlag, 1);
      EXPECT_EQ(outcome.SoleLineFlag, 0);
      EXPECT_EQ(outcome.MutatedDigits, primary);
    } else if (m == 2) {
      EXPECT_EQ(outcome.message, ChangeMessage::kM1);
      EXPECT_EQ(outcome.MethodFlag, 1);
      EXPECT_EQ(outcome.SoleLineFlag, 0);
      EXPECT_EQ(outcome.MutatedDigits, WithLineChanged(codes, p));
    } else if (on_mutable) {
      EXPECT_EQ(outcome.message, ChangeMessage::kM3);
      EXPECT_EQ(outcome.MethodFlag, 1);
      EXPECT_EQ(outcome.SoleLineFlag, 1);
      EXPECT_EQ(outcome.MutatedDigits, WithLineChanged(codes, p));
    } else {
      EXPECT_EQ(outcome.message, ChangeMessage::kM4);
      EXPECT_EQ(outcome.MethodFlag, 0);
      EXPECT_EQ(outcome.SoleLineFlag, 0);
      EXPECT_EQ(outcome.MutatedDigits, full);
    }
  }
}

struct WorkedCase {
  std::string codes;  // bottom line first
  float change_number;
  float effective_line;
  float mutable_count;
  ChangeMessage message;
  float method_flag;
  float sole_line_flag;
  std::string mutated_digits;
};

TEST(NumberOfChange, HexagramsWorkedOutByHand) {
  using M = ChangeMessage;
  const std::vector<WorkedCase> cases = {
      {"00000I", 6, 6, 1, M::kM1, 0, 0, "000000"},  {"00000O", 9, 4, 1, M::kM2, 1, 0, "000000"},
      {"0000OI", 8, 5, 2, M::kM1, 1, 0, "000011"},  {"000OII", 7, 6, 3, M::kM3, 1, 1, "000010"},
      {"000OOO", 13, 1, 3, M::kM4, 0, 0, "000111"}, {"111111", 13, 1, 0, M::kM2, 1, 0, "111111"},
      {"IIIIII", 1, 1, 6, M::kM1, 0, 0, "000000"},  {"OOOOOO", 19, 7, 6, M::kNone, 0, 0, "111111"},
      {"I10O01", 10, 3, 2, M::kM2, 1, 0, "110001"}, {"OIOIOI", 10, 3, 6, M::kM1, 0, 0, "101010"},
  };
  for (const WorkedCase& c : cases) {
    SCOPED_TRACE(c.codes);
    const ChangeOutcome outcome = EvaluateNumberOfChange(c.codes);
    EXPECT_EQ(outcome.ChangeNumber, c.change_number);
    EXPECT_EQ(outcome.EffectiveLine, c.effective_line);
    EXPECT_EQ(outcome.MutableCount, c.mutable_count);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(outcome.MethodFlag, c.method_flag);
    EXPECT_EQ(outcome.SoleLineFlag, c.sole_line_flag);
    EXPECT_EQ(outcome.MutatedDigits, c.mutated_digits);
  }
}

TEST(NumberOfChange, TextsThatAreNotSixLineCodesAreTurnedDown) {
  // In turn: empty, one line short, one line too many, a lower-case o, and a blank in place of a
  // code. The line entry turns o into O, but the evaluation takes only the stored codes.
  for (const char* codes : {"", "I10O0", "I10O011", "I10o01", "I10 01"}) {
    EXPECT_THROW(EvaluateNumberOfChange(codes), std::invalid_argument) << codes;
  }
}

}  // namespace
}  // namespace zorvan
