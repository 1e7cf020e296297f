// SPDX-License-Identifier: GPL-3.0-or-later
// The number-of-change method: which mutable lines of a hexagram take effect, from the sum of
// its line values. The construction offers it after the line entry, and the review of the
// last cast offers it the same way.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/lines.h"

namespace zorvan {

// The message the evaluation shows (none for six mutable yin lines).
enum class ChangeMessage { kNone, kM1, kM2, kM3, kM4 };

struct ChangeOutcome {
  float MethodFlag = 0;
  float ChangeNumber = 0;
  float MutableCount = 0;
  float EffectiveLine = 0;
  float SoleLineFlag = 0;
  std::string MutatedDigits;
  ChangeMessage message = ChangeMessage::kNone;
};

// The outcome of the method accepted for six line codes (bottom line first), apart from any
// screen.
ChangeOutcome EvaluateNumberOfChange(std::string_view line_codes);

// The question screen, then (accepted) the evaluation with its message or (declined) the
// classic-method line; writes the five numbers and MutatedDigits into record, whose three
// texts are complete. Ends with the four empty lines, before the key wait.
void OfferNumberOfChange(Console& console, HandoverRecord& record);

}  // namespace zorvan
