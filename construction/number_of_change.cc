// SPDX-License-Identifier: GPL-3.0-or-later
#include "construction/number_of_change.h"

#include <stdexcept>

namespace zorvan {

namespace {

constexpr int kLines = 6;
// Fifty-five, the number of heaven and earth, less the sum of the line values.
constexpr float kHeavenAndEarth = 55;
// The position above the top line, where the count of six mutable yin lines stops.
constexpr float kAboveTheTop = 7;

enum class Branch { kA, kB, kC };

// Counts X along the lines: up from the bottom (1-6), down again from the top, which is
// counted a second time (7-12), and up again from the bottom, counted a second time (13-19).
float PointedPosition(float change_number) {
  if (change_number <= 6) return change_number;
  if (change_number <= 12) return 13 - change_number;
  return change_number - 12;
}

Branch BranchFor(float mutable_count) {
  if (mutable_count == 2) return Branch::kB;
  if (mutable_count >= 3 && mutable_count <= 5) return Branch::kC;
  return Branch::kA;  // 0, 1 and 6 mutable lines
}

// The primary hexagram with only line p changed into its mutated digit.
std::string SingleLineMutation(const ChangeOutcome& outcome, std::string_view primary, int p) {
  std::string digits(primary);
  digits[p - 1] = outcome.MutatedDigits[p - 1];
  return digits;
}

}  // namespace

ChangeOutcome EvaluateNumberOfChange(std::string_view line_codes) {
  if (line_codes.size() != kLines) {
    throw std::invalid_argument("the number of change needs six line codes, not \"" +
                                std::string(line_codes) + "\"");
  }
  for (char code : line_codes) {
    if (!IsLineCode(code)) {
      throw std::invalid_argument("\"" + std::string(line_codes) +
                                  "\" holds a character that is no line code");
    }
  }
  const std::string primary = PrimaryDigitsOf(line_codes);

  ChangeOutcome outcome;
  outcome.MethodFlag = 1;
  outcome.MutatedDigits = MutatedDigitsOf(line_codes);
  float sum = 0;
  for (char code : line_codes) sum += static_cast<float>(LineValue(code));
  outcome.ChangeNumber = kHeavenAndEarth - sum;
  for (int i = 0; i < kLines; ++i) {
    if (line_codes[i] != primary[i]) outcome.MutableCount += 1;
  }
  outcome.EffectiveLine = PointedPosition(outcome.ChangeNumber);

  const int p = static_cast<int>(outcome.EffectiveLine);
  const bool absent = outcome.EffectiveLine == kAboveTheTop;
  const bool on_mutable = !absent && IsMutableCode(line_codes[p - 1]);

  // A count that stops above the top line passes from one branch to the next: A, B, then C.
  Branch branch = BranchFor(outcome.MutableCount);
  if (absent) branch = Branch::kC;

  switch (branch) {
    case Branch::kA:
      if (on_mutable) {
        outcome.message = ChangeMessage::kM1;
        outcome.MethodFlag = 0;
      } else {
        outcome.message = ChangeMessage::kM2;
        outcome.MutatedDigits = primary;
      }
      break;
    case Branch::kB:
      if (on_mutable) {
        outcome.message = ChangeMessage::kM1;
        outcome.MutatedDigits = SingleLineMutation(outcome, primary, p);
      } else {
        outcome.message = ChangeMessage::kM2;
        outcome.MutatedDigits = primary;
      }
      break;
    case Branch::kC:
      if (absent) {
        outcome.message = ChangeMessage::kNone;
        outcome.MethodFlag = 0;
      } else if (on_mutable) {
        outcome.message = ChangeMessage::kM3;
        outcome.SoleLineFlag = 1;
        outcome.MutatedDigits = SingleLineMutation(outcome, primary, p);
      } else {
        outcome.message = ChangeMessage::kM4;
        outcome.MethodFlag = 0;
      }
      break;
  }
  return outcome;
}

}  // namespace zorvan
