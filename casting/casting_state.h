// SPDX-License-Identifier: GPL-3.0-or-later
// The one state of a run of the casting, shared by all its screens.
#pragma once

#include <string>

#include "console/glyph_font.h"

namespace zorvan {

struct CastingState {
  FontSlots fonts;
  // The date and time of the cast, built once at start: " Le 14-03-04, 9 heures 5'".
  std::string CastStamp;
  // 0 coins and old mutable lines (the default), 1 coins and young, 2 stalks and old,
  // 3 stalks and young.
  float CastingOption = 0;
  // The question as typed, at most 70 characters.
  std::string CastQuestion;
  // The cast's line codes, line 1 (the bottom one) first.
  std::string CastLines;
};

}  // namespace zorvan
