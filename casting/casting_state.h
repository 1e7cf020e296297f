// SPDX-License-Identifier: GPL-3.0-or-later
// The one state of a run of the casting, shared by all its screens.
#pragma once

#include <string>

#include "console/glyph_font.h"

namespace zorvan {

// The four ways of casting, numbered as the selection screen offers them: coins or yarrow
// stalks, with the old or the young lines as the mutable ones.
enum class CastingMethod {
  kCoinsOldLines = 0,  // the default
  kCoinsYoungLines = 1,
  kStalksOldLines = 2,
  kStalksYoungLines = 3,
};

struct CastingState {
  FontSlots fonts;
  // The date and time of the cast, built once at start: " Le 14-03-04, 9 heures 5'".
  std::string CastStamp;
  CastingMethod CastingOption = CastingMethod::kCoinsOldLines;
  // The question as typed, at most 70 characters.
  std::string CastQuestion;
  // The cast's line codes, line 1 (the bottom one) first.
  std::string CastLines;
};

}  // namespace zorvan
