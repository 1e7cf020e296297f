// SPDX-License-Identifier: GPL-3.0-or-later
// Small pieces the reading's screens share: the frame of the graphics screens and the two-line
// headings.
#pragma once

#include <string>

#include "reading/reading_state.h"

namespace zorvan {

// The frame drawn first on every graphics screen of the reading: a box from (39, 0) to
// (599, 600), whose bottom edge lies below the screen.
void DrawScreenFrame(Console& console);

enum class HeadingKind { kDiagnostic, kPrognostic, kPrevention, kTraitement };

// The heading's two lines and its rule, each at column 5 of the current row.
void PrintScreenHeading(ReadingState& state, HeadingKind kind);

}  // namespace zorvan
